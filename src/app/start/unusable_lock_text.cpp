// The texts for a lock that cannot be taken: see the header.
#include "app/start/unusable_lock_text.h"

#include "app/language/translated_text.h"
#include "platform/t_instance_lock.h"

#include <QCoreApplication>
#include <QString>

#include <cstring>

namespace
{
// Composes what the user reads when the lock cannot be had: unusable_lock_text states the
// consequence, then adds an empty line and the sentence this function picks by lock.problem().
// Each sentence is translated first and its places filled afterwards, so a translation may move
// %1, %2 and %3 about. The English literals and the context name are the keys of the translations:
// changing either loses the translated text until the translations follow.
std::string reason_and_remedy(const t_instance_lock& lock)
{
    const std::string& file = lock.file_name();
    using p = t_instance_lock::t_problem;
    switch (lock.problem())
    {
    case p::a_folder:
        return filled_text(QCoreApplication::translate(
                               "unusable_lock_text",
                               "%1 is a folder. Remove or rename it, and start Horavex again."),
                           {file});
    case p::a_link:
        return filled_text(QCoreApplication::translate(
                               "unusable_lock_text",
                               "%1 is a symbolic link. Remove it (Horavex makes the file itself), "
                               "and start Horavex again."),
                           {file});
    case p::not_a_file:
        return filled_text(
            QCoreApplication::translate(
                "unusable_lock_text",
                "%1 is not a plain file. Remove or rename it, and start Horavex again."),
            {file});
    case p::other_owner:
        return filled_text(QCoreApplication::translate(
                               "unusable_lock_text",
                               "%1 belongs to another user, who could keep you from starting "
                               "Horavex. Remove it (or have it removed), and start Horavex again."),
                           {file});
    // Names the folder instead of the file, since the folder is what has to be made or mended.
    case p::folder_missing:
        return filled_text(
            QCoreApplication::translate(
                "unusable_lock_text",
                "The folder %1 does not exist, or is not a folder. If horavex.dat is a "
                "link, it may point into a folder that is missing: make the folder or mend the "
                "link, "
                "and start Horavex again."),
            {lock.folder()});
    // Takes every problem without a case of its own, so a new t_problem value lands here
    // unnoticed. Only this text uses error_number(), which must therefore hold the errno of the
    // failed call: EACCES, for one, reads "Permission denied" at %2.
    default:
        return filled_text(QCoreApplication::translate(
                               "unusable_lock_text",
                               "%1 could not be opened and locked: %2. Check that you may write "
                               "in %3, and start Horavex again."),
                           {file, std::strerror(lock.error_number()), lock.folder()});
    }
}
} // namespace

// The folder appears here because the lock stands for all the program's files in it; the file at
// fault is left to the second paragraph.
std::string unusable_lock_text(const t_instance_lock& lock)
{
    return filled_text(QCoreApplication::translate(
                           "unusable_lock_text",
                           "Horavex cannot lock its files in %1, so it could not keep another "
                           "copy of Horavex from changing them at the same time. It ends without "
                           "reading or writing them."),
                       {lock.folder()}) +
           "\n\n" + reason_and_remedy(lock);
}
