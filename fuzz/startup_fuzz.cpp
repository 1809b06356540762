// The whole start-up load: the input holds the seven working files in start-up order (day,
// yobimem, mem, jyoho, time, opt, teabua), separated by NUL bytes; files past the last part
// are missing, and so is a part of the single byte 0xFF.

#include "round_trip.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<hm::FileContents> f = hm::fuzz::split(hm::fuzz::bytes_of(data, size), 7);
    const hm::DataBytes in{f[0], f[1], f[2], f[3], f[4], f[5], f[6]};
    hm::fuzz::round_trip(in, hm::fuzz::kAll);
    return 0;
}
