// The saved-week check and open on arbitrary bytes: neither may crash, hang or index past a
// table, an accepted file always leaves a registry of 1..30 members, and what was opened, saved
// again, passes the check and opens to the same bytes (within a few rounds where the format
// cannot hold a value exactly, such as a float with more digits than the writer prints).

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
    if (s.members.count < 1 || s.members.count > hm::kMaxMembers) __builtin_trap();
    if (!s.roster.sun_day.isValid()) __builtin_trap();
    QByteArray saved = hm::saved_week_bytes(s);
    for (int round = 0; round < 4; ++round) {
        const hm::io::WeekCheck again = hm::io::check_week(saved);
        if (!again.ok) __builtin_trap();  // our own file refused
        hm::Session t{hm::ProgramFolder("/nonexistent")};
        hm::io::apply_week(again, t);
        const QByteArray next = hm::saved_week_bytes(t);
        if (next == saved) return 0;
        saved = next;
    }
    __builtin_trap();  // the state never settles
}
