#pragma once
// Model-test helpers over a whole session: every working file, and the comparison of two states
// as the files hold them (the registry up to its member count).

#include <gtest/gtest.h>

#include "core/data_files.h"

namespace hm::test {

inline constexpr DataFile kAllDataFiles[] = {DataFile::Day,    DataFile::Yobimem, DataFile::Time,
                                             DataFile::Teabua, DataFile::Mem,     DataFile::Jyoho,
                                             DataFile::Opt};

inline void expect_same_state(const Session& a, const Session& b) {
    EXPECT_EQ(a.roster.sun_day, b.roster.sun_day);
    EXPECT_EQ(a.roster.line_names, b.roster.line_names);
    EXPECT_EQ(a.roster.period_times, b.roster.period_times);
    EXPECT_EQ(a.roster.line_allowances, b.roster.line_allowances);
    EXPECT_EQ(a.roster.line_sales, b.roster.line_sales);
    EXPECT_EQ(a.members.count, b.members.count);
    for (int i = 0; i < a.members.count; ++i) {
        EXPECT_EQ(a.members.names[i], b.members.names[i]);
        EXPECT_EQ(a.members.pay_strings[i], b.members.pay_strings[i]);
    }
    EXPECT_EQ(a.members.bands, b.members.bands);
    EXPECT_EQ(a.options, b.options);
}

}  // namespace hm::test
