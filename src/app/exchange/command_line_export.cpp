// The command line's export: see the header.
#include "app/exchange/command_line_export.h"

#include "app/exchange/export_file.h"
#include "messages/ical/export_read.h"
#include "messages/ical_exchange.h"
#include "platform/t_clock.h"
#include "settings/settings_file.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <ostream>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace
{
// The export hands the file (or device, or pipe) whole slices of its text: fewer, larger
// writes cost the system less a byte, and a slice is some hundred kilobytes to a few megabytes.
constexpr std::size_t largest_write = std::size_t(16) << 20;

// Writes the export to a character device (such as /dev/null or a terminal) or a named pipe,
// which scripts give on the command line, as it is: empty, or what went wrong. Anything else
// goes through the atomic replacement of a file, which refuses what is not a regular file.
std::string write_to_stream_file(const std::string& target,
                                 const std::function<void(const t_ical_sink&)>& produce)
{
    const int fd = ::open(target.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return std::strerror(errno);
    struct stat st;
    std::string problem;
    if (::fstat(fd, &st) != 0)
        problem = std::strerror(errno);
    else if (!S_ISCHR(st.st_mode) && !S_ISFIFO(st.st_mode))
        problem = "it is not a device or a pipe"; // replaced since the first look
    if (problem.empty())
        produce(
            [&](std::string_view text)
            {
                while (problem.empty() && !text.empty())
                {
                    const ssize_t written = ::write(fd, text.data(), text.size());
                    if (written < 0 && errno == EINTR)
                        continue;
                    if (written < 0)
                        problem = std::strerror(errno);
                    else
                        text.remove_prefix(std::size_t(written));
                }
                return problem.empty();
            });
    if (::close(fd) != 0 && problem.empty())
        problem = std::strerror(errno);
    return problem;
}

bool is_device_or_pipe(const std::string& target)
{
    struct stat st;
    return ::stat(target.c_str(), &st) == 0 && (S_ISCHR(st.st_mode) || S_ISFIFO(st.st_mode));
}
} // namespace

int export_messages_to(const std::string& target, const t_files_to_read& files, t_date_time now,
                       const std::string& zone_name, std::ostream& out, std::ostream& err)
{
    const std::int32_t expiry_days = read_expiry_days(files.settings_file_name);
    // The data file and its journal as a load finds them, without the store's index.
    const t_export_read read = read_for_export(files.data_file_name, expiry_days, now);
    if (!read.error.empty())
    {
        err << "horavex: " << read.error << " Nothing was exported." << std::endl;
        return 1;
    }
    if (const std::size_t bad = read.bad_lines.size(); bad > 0)
        err << "horavex: " << bad << (bad == 1 ? " line" : " lines") << " of "
            << files.data_file_name << " could not be read as messages and "
            << (bad == 1 ? "is" : "are") << " not in the export." << std::endl;

    // The text goes out as it is made (see write_icalendar).
    const auto produce = [&](const t_ical_sink& sink) {
        write_icalendar(read.records, {zone_name, now, largest_write}, sink);
    };
    // Standard output by its name, too: a file it is redirected to is written to, not replaced.
    if (target == "-" || target == "/dev/stdout")
    {
        produce(
            [&](std::string_view piece)
            {
                out.write(piece.data(), std::streamsize(piece.size()));
                return bool(out);
            });
        out << std::flush;
        if (out)
            return 0;
        err << "horavex: the export could not be written to standard output." << std::endl;
        return 1;
    }
    if (const std::string problem = is_device_or_pipe(target)
                                        ? write_to_stream_file(target, produce)
                                        : write_export_file(target, produce);
        !problem.empty())
    {
        err << "horavex: the export could not be written to " << target << " (" << problem << ")."
            << std::endl;
        return 1;
    }
    return 0;
}

int export_from_command_line(const std::string& target, std::ostream& out, std::ostream& err)
{
    std::error_code ec;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec)
    {
        err << "horavex: the program's folder cannot be found (" << ec.message()
            << "). Nothing was exported." << std::endl;
        return 1;
    }
    const t_files_to_read files =
        locate_files_to_read(program.parent_path().string(), user_folders_from_environment());
    return export_messages_to(target, files, t_system_clock().now(), local_zone_name(), out, err);
}
