// target.dat, the staffing target: any bytes read without a crash; what reads as a target has
// every value in 0..5 or blank, and written back reads again to the same target and bytes.

#include <cstdint>
#include <cstdlib>

#include "core/staff_target.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const hm::LoadedTarget read = hm::parse_target(bytes);
    if (read.status != hm::TargetRead::Ok) {
        if (!read.target.empty()) std::abort();
        return 0;
    }
    for (const auto& day : read.target.wanted) {
        for (int v : day) {
            if (v != hm::kNoTarget && (v < 0 || v > hm::kTargetMax)) std::abort();
        }
    }
    const QByteArray written = hm::target_bytes(read.target);
    const hm::LoadedTarget again = hm::parse_target(written);
    if (again.status != hm::TargetRead::Ok || !(again.target == read.target)) std::abort();
    if (hm::target_bytes(again.target) != written) std::abort();
    return 0;
}
