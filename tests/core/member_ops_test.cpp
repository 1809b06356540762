// Registry operations, their roster follow-up and the pages of the pay grid.

#include "core/member_ops.h"

#include <gtest/gtest.h>

#include <QStringList>

#include "core/pay_info.h"
#include "text/text_codec.h"

namespace hm {
namespace {

MemberRegistry registry(const QStringList& names) {
    MemberRegistry m = MemberRegistry::fallback();
    m.count = int(names.size());
    for (int i = 0; i < m.count; ++i) {
        m.names[i] = names[i];
        m.pay_strings[i] = build_pay_string(
            names[i],
            {kHourly, QString("%1").arg(1000 + i, 6, 10, QChar('0')), "1250", "1100", "1300"});
    }
    return m;
}

QStringList names_of(const MemberRegistry& m) {
    QStringList n;
    for (int i = 0; i < m.count; ++i) n << m.names[i];
    return n;
}

QStringList numbered(int count) {
    QStringList n;
    for (int i = 1; i <= count; ++i) n << QString("メンバー%1").arg(i, 2, 10, QChar('0'));
    return n;
}

TEST(MemberNames, NormalisedTrimmedAndFullWidth) {
    EXPECT_EQ(normalise_name("  Yamada 1 "), "Ｙａｍａｄａ　１");
    EXPECT_EQ(normalise_name("ﾀﾅｶ ｶﾞﾝ"), "タナカ　ガン");
    EXPECT_EQ(normalise_name("a,\"b\""), "ａ，＂ｂ＂");  // nothing the file reader would split
    EXPECT_EQ(normalise_name("　 "), "");
}

TEST(MemberNames, FirstFourCharactersIdentifyAndTheLastClashIsNamed) {
    const MemberRegistry m = registry({"山田花子", "佐藤", "山田花子二", "鈴木"});
    EXPECT_EQ(name_clash(m, "山田花子三"), "山田花子二");
    EXPECT_EQ(name_clash(m, "山田花子三", 2), "山田花子");
    EXPECT_EQ(name_clash(m, "山田花"), std::nullopt);
    EXPECT_EQ(name_clash(m, "佐藤"), "佐藤");
    EXPECT_EQ(register_refusal(m, "山田花子三"),
              "山田花子二さんと名前が同じです。４文字までを違う文字にして下さい。");
    // The only member clashes too.
    EXPECT_EQ(register_refusal(registry({"ＡＢＣＤ"}), "ＡＢＣＤＥ"),
              "ＡＢＣＤさんと名前が同じです。４文字までを違う文字にして下さい。");
    // A member may keep its own first four characters, but not take another's.
    EXPECT_EQ(rename_refusal(m, 0, "山田花子様"),
              "山田花子二さんと名前が同じです。４文字までを違う文字にして下さい。");
    EXPECT_EQ(rename_refusal(m, 1, "佐藤一郎"), "");
}

TEST(MemberNames, RefusalsInOrder) {
    const MemberRegistry full = registry(numbered(30));
    EXPECT_EQ(register_refusal(full, ""), msg::kNoNameToRegister);
    EXPECT_EQ(register_refusal(full, "メンバー01"), msg::kTooManyMembers);  // the limit first
    EXPECT_EQ(register_refusal(registry(numbered(29)), "新人"), "");
    EXPECT_EQ(rename_refusal(full, kNoMember, ""), msg::kNoNameToRename);
    EXPECT_EQ(rename_refusal(full, kNoMember, "新人"), msg::kNoRenameSelected);
    EXPECT_EQ(rename_refusal(full, 30, "新人"), msg::kNoRenameSelected);
    const MemberRegistry one = registry({"甲"});
    EXPECT_EQ(delete_refusal(one, kNoMember), msg::kNoDeleteSelected);
    EXPECT_EQ(delete_refusal(one, 0), msg::kLastMember);
    EXPECT_EQ(delete_refusal(full, 29), "");
    EXPECT_EQ(move_refusal(one, kNoMember), msg::kNoMoveSelected);
    EXPECT_EQ(move_refusal(one, 0), msg::kOnlyOneMember);
    EXPECT_EQ(move_refusal(full, 25), "");
}

// What a working file cannot hold is refused by name, before the clash check; what it can hold
// (also after the input method's forms were mapped) goes through, and survives the codec.
TEST(MemberNames, NamesTheFilesCannotHoldAreRefused) {
    const MemberRegistry m = registry({"山田花子", "佐藤"});
    const auto refusal = [](const QString& c) { return msg::kUnstorableCharacter.arg(c); };
    struct Case {
        QString typed;
        QString refused_as;  // empty: accepted
    } const cases[] = {
        {"张伟", "张"},
        {"刘伟", "刘"},
        {"Müller", "ü"},
        {"𠮷田", "𠮷"},
        {"山田😀", "😀"},
        {"Mu\u0308ller", "U+0308"},  // a combining mark is named by its code
        {"山田\u00A0花", "U+00A0"},
        {"山田\n花", "U+000A"},  // a line break would split the value in the file
        {"山\t田", "U+0009"},
        {"山田,花", ""},  // typed commas become full-width
        {"山田\uFFFD", "\uFFFD"},
        {"山田～花子", ""},
        {"―・―", ""},
        {"ﾀﾅｶ ｶﾞﾝﾊﾟ", ""},
        {"ｱｲｳｴｵ･ｰ", ""},
        {"Ⅰ①㈱", ""},
        {"山田〜次郎", ""},  // the input method's wave dash is stored as ～
        {"―山田—", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        const QString name = normalise_name(c.typed);
        const QString expected = c.refused_as.isEmpty() ? QString() : refusal(c.refused_as);
        EXPECT_EQ(register_refusal(m, name), expected);
        EXPECT_EQ(rename_refusal(m, 1, name), expected);
        if (c.refused_as.isEmpty()) {
            EXPECT_EQ(text::decode_cp932(text::encode_cp932(name)), name);
        }
    }
    EXPECT_EQ(normalise_name("ﾀﾅｶ ｶﾞﾝﾊﾟ"), "タナカ　ガンパ");
    EXPECT_EQ(normalise_name("山田〜次郎"), "山田～次郎");
    EXPECT_EQ(normalise_name("―山田—"), "―山田―");
    EXPECT_EQ(register_refusal(m, normalise_name("张伟")),
              "名前に使えない文字「张」が入っています。この文字はデータファイルに保存できません。"
              "別の文字に書き換えて下さい。");
    // The older checks come first: the limit and the selection.
    EXPECT_EQ(register_refusal(registry(numbered(30)), "张伟"), msg::kTooManyMembers);
    EXPECT_EQ(rename_refusal(m, kNoMember, "张伟"), msg::kNoRenameSelected);
    // A name that would clash is still refused for its character first.
    EXPECT_EQ(register_refusal(m, "山田花子张"), refusal("张"));
    // A half-width comma would split the value in the file (a saved week can carry one).
    EXPECT_EQ(unstorable_character("山田,花"), ",");
}

TEST(MemberOps, RegisterRenameDeleteMove) {
    MemberRegistry m = registry({"甲", "乙"});
    EXPECT_EQ(register_member(m, "山田花子太郎"), 2);
    EXPECT_EQ(names_of(m), (QStringList{"甲", "乙", "山田花子太郎"}));
    EXPECT_EQ(m.pay_strings[2], "山田花子・・");
    EXPECT_FALSE(pay_string_complete(m.pay_strings[2]));

    rename_member(m, 0, "丙丁");
    EXPECT_EQ(m.names[0], "丙丁");
    EXPECT_EQ(m.pay_strings[0], "丙丁・・・・時給　　001000　1250　1100　1300");

    const QString second_pay = m.pay_strings[1];
    delete_member(m, 0);
    EXPECT_EQ(names_of(m), (QStringList{"乙", "山田花子太郎"}));
    EXPECT_EQ(m.pay_strings[0], second_pay);
    EXPECT_EQ(m.pay_strings[1], "山田花子・・");

    MemberRegistry thirty = registry(numbered(30));
    const QString pay25 = thirty.pay_strings[25];
    move_to_top(thirty, 25);
    QStringList expected = numbered(30);
    expected.move(25, 0);
    EXPECT_EQ(names_of(thirty), expected);
    EXPECT_EQ(thirty.pay_strings[0], pay25);
    EXPECT_EQ(thirty.pay_strings[26], registry(numbered(30)).pay_strings[25 + 1]);
    EXPECT_EQ(thirty.pay_strings[1], registry(numbered(30)).pay_strings[0]);

    // Deleting the last member is refused by its check, and is no change at all here either.
    MemberRegistry one = registry({"甲"});
    delete_member(one, 0);
    EXPECT_EQ(names_of(one), QStringList{"甲"});
}

TEST(MemberOps, RosterFollowsExactNamesOnly) {
    WeekRoster r;
    const int a = slot_index(0, kBlue, 1), b = slot_index(3, kRed, 8), other = slot_index(1, 2);
    r.line_names[a] = r.line_names[b] = "山田花子";
    r.line_names[other] = "山田花子二";  // the same first four characters, another person
    for (int k = 1; k <= kPeriods; ++k) {
        for (int n : {0, 15, 2}) {
            const int y = n == 0 ? 0 : n == 15 ? 3 : 1;
            r.period_times[start_index(y, n, k)] = float(k);
            r.period_times[end_index(y, n, k)] = float(k) + 0.5f;
        }
    }
    r.line_allowances[a] = 1000;
    r.line_sales[a] = 5000;

    WeekRoster renamed = r;
    EXPECT_EQ(rename_in_roster(renamed, "山田花子", "山田華子"), 2);
    EXPECT_EQ(renamed.line_names[a], "山田華子");
    EXPECT_EQ(renamed.line_names[b], "山田華子");
    EXPECT_EQ(renamed.line_names[other], "山田花子二");
    EXPECT_EQ(renamed.period_times, r.period_times);

    WeekRoster removed = r;
    EXPECT_EQ(remove_from_roster(removed, "山田花子"), 2);
    EXPECT_EQ(removed.line_names[a], "");
    EXPECT_EQ(removed.line_names[b], "");
    EXPECT_EQ(removed.line_names[other], "山田花子二");
    for (int k = 1; k <= kPeriods; ++k) {
        EXPECT_EQ(removed.start(0, 0, k), 0.0f);
        EXPECT_EQ(removed.end(0, 0, k), 0.0f);
        EXPECT_EQ(removed.end(3, 15, k), 0.0f);
        EXPECT_EQ(removed.start(1, 2, k), float(k));  // the other person's periods stay
    }
    EXPECT_EQ(removed.line_allowances[a], 1000);
    EXPECT_EQ(removed.line_sales[a], 5000);
    EXPECT_EQ(remove_from_roster(removed, "山田"), 0);
}

TEST(Pages, WhichPageShows) {
    for (auto [index, page] : {std::pair{0, 0}, {9, 0}, {10, 1}, {19, 1}, {20, 2}, {29, 2}}) {
        EXPECT_EQ(page_holding(index), page) << index;
    }
    const struct {
        int deleted, remaining, page;
    } deletes[] = {{9, 20, 0},  {10, 11, 1}, {10, 10, 0}, {19, 10, 0},
                   {20, 21, 2}, {20, 20, 1}, {29, 29, 2}, {25, 20, 1}};
    for (const auto& d : deletes) {
        EXPECT_EQ(page_after_delete(d.deleted, d.remaining), d.page)
            << d.deleted << " of " << d.remaining + 1;
    }
    EXPECT_EQ(rows_on_page(7, 0), 7);
    EXPECT_EQ(rows_on_page(15, 0), 10);
    EXPECT_EQ(rows_on_page(15, 1), 5);
    EXPECT_EQ(rows_on_page(20, 1), 10);
    EXPECT_EQ(rows_on_page(21, 2), 1);
    EXPECT_EQ(rows_on_page(30, 2), 10);
    EXPECT_EQ(page_label(0), " 1～10人目");
    EXPECT_EQ(page_label(2), "21～30人目");
}

TEST(Pages, NextAndPreviousCycle) {
    const auto walk = [](int count, bool next) {
        std::vector<int> pages{0};
        for (int i = 0; i < 3; ++i) {
            pages.push_back(next ? next_page(pages.back(), count)
                                 : previous_page(pages.back(), count));
        }
        return pages;
    };
    EXPECT_EQ(walk(15, true), (std::vector<int>{0, 1, 0, 1}));
    EXPECT_EQ(walk(20, false), (std::vector<int>{0, 1, 0, 1}));
    EXPECT_EQ(walk(21, true), (std::vector<int>{0, 1, 2, 0}));
    EXPECT_EQ(walk(30, false), (std::vector<int>{0, 2, 1, 0}));
}

}  // namespace
}  // namespace hm
