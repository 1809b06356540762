// mem.dat and jyoho.dat, read together as start-up reads them; the input holds mem.dat, a NUL
// byte, then jyoho.dat (a part of the single byte 0xFF stands for a missing file).

#include "round_trip.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<hm::FileContents> files = hm::fuzz::split(hm::fuzz::bytes_of(data, size), 2);
    hm::DataBytes in;
    in.mem = files[0];
    in.jyoho = files[1];
    hm::fuzz::round_trip(in, hm::fuzz::kMembers);
    return 0;
}
