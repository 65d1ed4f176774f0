// The program's translations and Qt's own, for the user's locale.
#pragma once

#include <string>

class QCoreApplication;

// Installs on app the translation of Qt's own texts and of the program's texts for the
// locale's languages (the first one found of each); translations_dir holds horavex_<lang>.qm.
// English, or a language without a translation, leaves the texts as they are written. The
// core's texts (translated()) are looked up through them from then on.
void install_translations(QCoreApplication& app, const std::string& translations_dir);
