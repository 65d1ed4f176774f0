// A file system for tests: every call is passed on to another file system (the real one
// unless told otherwise) and recorded with the path it concerns, so a test can check the
// order of the steps of a save, which no crash test can show (a missing flush is only lost
// when the machine stops). Any call can be made to fail with a chosen error instead.
#pragma once

#include "platform/t_file_system.h"

#include <map>
#include <string>
#include <vector>

enum class t_file_op
{
    open,
    write,
    fsync,
    fchmod,
    close,
    rename,
    link,
    unlink,
};

struct t_file_call
{
    t_file_op op;
    std::string path = {}; // the path opened, or the one the descriptor was opened with
    std::string to = {};   // rename and link only
    int flags = 0;         // open only
    mode_t mode = 0;       // open and fchmod
};

// "fsync /folder/file" and the like, for messages.
std::string to_string(const t_file_call& call);

class t_recording_file_system : public t_file_system
{
public:
    explicit t_recording_file_system(t_file_system& inner = real_file_system()) : inner_(inner) {}

    int open(const std::string& path, int flags, mode_t mode) override;
    ssize_t write(int fd, const char* bytes, std::size_t size) override;
    int fsync(int fd) override;
    int fchmod(int fd, mode_t mode) override;
    int close(int fd) override;
    int rename(const std::string& from, const std::string& to) override;
    int link(const std::string& from, const std::string& to) override;
    int unlink(const std::string& path) override;

    // The nth call of op from now on (1 the next one) fails with error without being passed
    // on; it is recorded all the same.
    void fail(t_file_op op, int error, int nth = 1);

    const std::vector<t_file_call>& calls() const { return calls_; }

private:
    // Records the call; true when it is to fail (errno is then set).
    bool record(t_file_call call);
    std::string path_of(int fd) const;

    struct t_failure
    {
        t_file_op op;
        int error;
        int remaining;
    };

    t_file_system& inner_;
    std::vector<t_file_call> calls_;
    std::vector<t_failure> failures_;
    std::map<int, std::string> open_paths_;
};
