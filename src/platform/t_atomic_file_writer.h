// Writes a file in place of an old one in a single step: the bytes go to a new file beside it
// ("<name>.new"), which is renamed over the old one only when everything was written. Until
// then, and whenever a step fails, the old file stays as it was. Errors come back as texts.
#pragma once

#include <string>
#include <string_view>

class t_atomic_file_writer
{
public:
    // durable: flush the new file to the disk before the rename and the folder after it, so
    // that a crash cannot leave an empty or partial file either. Without it the old file is
    // removed just before the rename (so a crash in between may leave only "<name>.new").
    t_atomic_file_writer(std::string path, bool durable);
    t_atomic_file_writer(const t_atomic_file_writer&) = delete;
    t_atomic_file_writer& operator=(const t_atomic_file_writer&) = delete;
    // Removes the new file unless it was committed.
    ~t_atomic_file_writer();

    // Creates the new file; empty, or why it cannot be created.
    std::string open();
    // Appends bytes; after a failure further writes do nothing and commit reports it.
    void write(std::string_view bytes);
    // Finishes the new file and renames it over the old one; empty, or what went wrong.
    std::string commit();

private:
    void abandon();

    std::string target_;
    std::string temporary_;
    bool durable_;
    int fd_ = -1;
    std::string error_;
};
