#pragma once
// Start-up's reading of the seven working files from their contents in memory, and the bytes
// every writer gives for a state: the same load without a disk, for fuzzing and tests.

#include "core/data_files.h"

namespace hm {

// The working files' contents (nothing for a missing file), in start-up order.
struct DataBytes {
    FileContents day, yobimem, mem, jyoho, time, opt, teabua;
};

// Every reader in start-up order, the data folder step left out; returns what read_opt returned.
bool read_all(const DataBytes& files, Session& s, const Warn& warn);

// The bytes each writer gives for the state in `s`.
DataBytes all_file_bytes(const Session& s);

}  // namespace hm
