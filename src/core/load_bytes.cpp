/*
 * Runs every reader over file contents held in memory and gathers every writer's bytes for a
 * state, so a load and save round trip needs no disk.
 */
#include "core/load_bytes.h"

namespace hm {

bool read_all(const DataBytes& files, Session& s, const Warn& warn) {
    read_day(files.day, s.roster, warn);
    read_yobimem(files.yobimem, s.roster, warn);
    read_members(files.mem, files.jyoho, s.members, warn);
    read_time(files.time, s.roster, warn);
    // The options result is kept so that teabua is still read before it is returned.
    const bool opt = read_opt(files.opt, s.options, warn);
    read_teabua(files.teabua, s.roster, warn);
    return opt;
}

DataBytes all_file_bytes(const Session& s) {
    // Aggregate initialisation is positional, so these calls must follow the field order of
    // DataBytes.
    return {file_bytes(s, DataFile::Day),   file_bytes(s, DataFile::Yobimem),
            file_bytes(s, DataFile::Mem),   file_bytes(s, DataFile::Jyoho),
            file_bytes(s, DataFile::Time),  file_bytes(s, DataFile::Opt),
            file_bytes(s, DataFile::Teabua)};
}

}  // namespace hm
