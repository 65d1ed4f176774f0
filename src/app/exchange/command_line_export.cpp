// The command line's export: see the header.
#include "app/exchange/command_line_export.h"

#include "app/exchange/export_file.h"
#include "messages/ical_exchange.h"
#include "messages/t_mess_file.h"
#include "platform/t_clock.h"
#include "settings/settings_file.h"

#include <filesystem>
#include <ostream>
#include <system_error>

int export_messages_to(const std::string& target, const t_files_to_read& files, t_date_time now,
                       const std::string& zone_name, std::ostream& out, std::ostream& err)
{
    const t_mess_file data_file(files.data_file_name, std::string());
    const t_mess_load_result read = data_file.read(read_expiry_days(files.settings_file_name), now);
    if (!read.error.empty())
    {
        err << "horavex: " << read.error << " Nothing was exported." << std::endl;
        return 1;
    }
    if (read.bad_line_count > 0)
        err << "horavex: " << read.bad_line_count << (read.bad_line_count == 1 ? " line" : " lines")
            << " of " << files.data_file_name << " could not be read as messages and "
            << (read.bad_line_count == 1 ? "is" : "are") << " not in the export." << std::endl;

    const std::string text = export_icalendar(read.list, {zone_name, now});
    if (target == "-")
    {
        out << text << std::flush;
        if (out)
            return 0;
        err << "horavex: the export could not be written to standard output." << std::endl;
        return 1;
    }
    if (const std::string problem = write_export_file(target, text); !problem.empty())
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
