// teabua.dat on its own: any bytes read without a crash, within limits, and back the same.

#include "round_trip.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    hm::DataBytes in;
    in.teabua = hm::fuzz::bytes_of(data, size);
    hm::fuzz::round_trip(in, hm::fuzz::kTeabua);
    return 0;
}
