// The lock that lets one copy of the program at a time work on one set of files: an advisory
// lock (flock) on "horavex.lock" in the folder that really holds the data file, taken on a
// descriptor that programs started from here do not inherit and that the kernel lets go of
// when the process ends, however it ends. The lock file itself stays; it holds nothing.
//
// Whoever can open the lock file can hold the lock, so it is the user's alone: made 0600 (and
// put back to 0600 when found more open), never followed through a symbolic link, and refused
// when it is not a plain file or belongs to anyone else.
#pragma once

#include <string>

class t_instance_lock
{
public:
    enum class t_state
    {
        held,        // this copy holds the lock
        busy,        // another copy holds it
        unavailable, // the lock file cannot be opened or locked (error() says why)
    };

    // Why the lock is unavailable.
    enum class t_problem
    {
        none,
        a_folder,       // the lock file's name is taken by a folder
        a_link,         // ... by a symbolic link
        not_a_file,     // ... by something else that is not a plain file
        other_owner,    // the lock file belongs to another user
        folder_missing, // the folder that should hold it does not exist
        system_error,   // the system refused (error_number() says why)
    };

    // The lock file for a data file: "horavex.lock" beside the file the data file name stands
    // for once symbolic links are followed (the data file's own links and those of its folders),
    // so that every path to the same data file gives the same lock file. Never raises.
    static std::string lock_file_for(const std::string& data_file_name);

    // Opens lock_file_name (creating it when missing) and tries once, without waiting, to lock it.
    explicit t_instance_lock(std::string lock_file_name);
    // Closes the descriptor, which lets go of the lock.
    ~t_instance_lock();
    t_instance_lock(const t_instance_lock&) = delete;
    t_instance_lock& operator=(const t_instance_lock&) = delete;

    t_state state() const { return lock_state_; }
    bool held() const { return lock_state_ == t_state::held; }
    const std::string& file_name() const { return lock_file_; }
    // The folder that holds the lock file, and so the data file.
    std::string folder() const;
    // Why the lock is unavailable; empty otherwise.
    const std::string& error() const { return error_text_; }
    t_problem problem() const { return problem_; }
    // The system's error number behind an unavailable lock; 0 when there was none.
    int error_number() const { return error_number_; }
    // The open descriptor, -1 when the lock is unavailable.
    int descriptor() const { return fd_; }

private:
    void fail(t_problem problem, int error_number);

    std::string lock_file_;
    int fd_ = -1;
    t_state lock_state_ = t_state::unavailable;
    std::string error_text_;
    t_problem problem_ = t_problem::none;
    int error_number_ = 0;
};
