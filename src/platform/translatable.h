// Marks a fixed text of the Qt-free core as one to translate, without any Qt: the macro is the
// text itself, and scripts/update-translations has Qt's lupdate read it as QT_TRANSLATE_NOOP,
// so the text lands in translations/ under its context. The translation happens at the Qt edge
// that shows it: a text the core hands to t_dialogs (captions, prompts and message-box texts)
// is looked up there under the context "t_dialogs", so that is the context to give it.
// A text with something put into it (a path, a number) is not found and shows as it is.
#pragma once

#define HORAVEX_TRANSLATABLE(context, text) text
