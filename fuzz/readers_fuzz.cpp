// Every working-file reader on arbitrary bytes: none may crash, hang or read past a table.

#include <QByteArray>
#include <cstddef>
#include <cstdint>

#include "core/data_files.h"

// Every reader gets the same bytes and writes into one Session, so each later reader runs on
// whatever state the earlier ones left. Warnings are discarded.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const hm::FileContents bytes = QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
    const hm::Warn warn = [](const QString&) {};
    hm::Session s{hm::ProgramFolder("/nonexistent")};
    hm::read_day(bytes, s.roster, warn);
    hm::read_yobimem(bytes, s.roster, warn);
    // The same bytes stand in for both of the member files.
    hm::read_members(bytes, bytes, s.members, warn);
    hm::read_time(bytes, s.roster, warn);
    hm::read_opt(bytes, s.options, warn);
    hm::read_teabua(bytes, s.roster, warn);
    // The member count must stay within 1..kMaxMembers whatever the input, and the trap makes
    // libFuzzer keep the failing input.
    if (s.members.mem_count < 1 || s.members.mem_count > hm::kMaxMembers) __builtin_trap();
    (void)hm::saved_week_bytes(s);
    return 0;
}
