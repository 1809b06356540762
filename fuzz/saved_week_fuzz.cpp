// The saved-week check and open on arbitrary bytes: neither may crash, hang or index past a
// table, and an accepted file always leaves a registry of 1..30 members.

#include <QByteArray>
#include <cstddef>
#include <cstdint>

#include "io/saved_week.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const hm::io::WeekCheck checked = hm::io::check_week(bytes);
    if (!checked.ok) return 0;
    hm::Session s{hm::ProgramFolder("/nonexistent")};
    hm::io::apply_week(checked, s);
    if (s.members.mem_count < 1 || s.members.mem_count > hm::kMaxMembers) __builtin_trap();
    if (!s.roster.sun_day.isValid()) __builtin_trap();
    (void)hm::saved_week_bytes(s);
    return 0;
}
