// The Qt-free core's fixed texts in the user's language. A text is looked up with
// translated(context, text); its source stays English in the code, and
// scripts/update-translations has Qt's lupdate collect every translated() call (read as Qt's
// translate()) and every HORAVEX_TRANSLATABLE mark (read as QT_TRANSLATE_NOOP) into
// translations/ under its context. The window side installs the translator once at start-up,
// before any other thread runs; until then, and in the unit tests, every text is its own
// translation.
//
// HORAVEX_TRANSLATABLE only marks a text that is translated where it is shown: a caption,
// prompt or message-box text the core hands to t_dialogs is looked up there under the context
// "t_dialogs", so that is the context to give it.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

#define HORAVEX_TRANSLATABLE(context, text) text

// Gives the translation of text (UTF-8) under context, or text itself when it has none.
using t_translator = std::function<std::string(const char* context, const char* text)>;

// Replaces the translator; an empty one makes every text its own translation again.
void install_translator(t_translator translator);

// text in the user's language.
std::string translated(const char* context, const char* text);

// pattern with %1 to %9 replaced by the arguments in order, in one pass: a %n inside an
// argument stays as it is, and a %n without an argument is kept. The way to put a path or a
// number into a translated text, since the words around it move with the language.
std::string with_arguments(std::string_view pattern,
                           std::initializer_list<std::string_view> arguments);
