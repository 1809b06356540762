/*
 * Checks ItemReader, which cuts text into items at commas and line ends, trims blanks around
 * unquoted items, reads a quoted item whole, and reads numbers either per item or per
 * blank-separated token. Each test drives it only through read_item, read_number,
 * read_number_token and at_end. Calls made after the end give an empty string or zero.
 */
#include "text/item_reader.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace hm::text {
namespace {

// Loops until at_end, so the list holds one entry per item read. A trailing line end or comma adds
// no empty item, as the "a\r\nb\r\n" and "a,,b," cases show.
QStringList all_items(const QString& text) {
    ItemReader reader(text);
    QStringList items;
    while (!reader.at_end()) items << reader.read_item();
    return items;
}

// A lone \r, a lone \n or \r\n each end a line, so "a\rb\nc\n\rd" gives an empty item between the
// \n and the \r. Text after a closing quote up to the comma is dropped, and a quote left open runs
// to the end of the text.
TEST(ItemReader, SplitsValues) {
    const struct {
        QString text;
        QStringList items;
    } cases[] = {
        {QStringLiteral(""), {}},
        {QStringLiteral("a,b,c"), {"a", "b", "c"}},
        {QStringLiteral("a\r\nb\r\n"), {"a", "b"}},
        {QStringLiteral("a\r\n\r\n"), {"a", ""}},
        {QStringLiteral("\r\n"), {""}},
        {QStringLiteral("a\rb\nc\n\rd"), {"a", "b", "c", "", "d"}},
        {QStringLiteral("a,,b,"), {"a", "", "b"}},
        {QStringLiteral("  a b  ,\tc\t\r\n"), {"a b", "c"}},
        {QStringLiteral("\"x, y\"  ,z"), {"x, y", "z"}},
        {QStringLiteral(" \" q \"junk,next"), {" q ", "next"}},
        {QStringLiteral("\"a\r\nb\"\r\nc"), {"a\r\nb", "c"}},
        {QStringLiteral("\"\"\r\n\"open"), {"", "open"}},
        {QStringLiteral("山田　花子,１"), {"山田　花子", "１"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(all_items(c.text), c.items) << c.text.toStdString();
    }
}

TEST(ItemReader, EndOfText) {
    ItemReader reader(QStringLiteral("7   "));
    // The blanks after 7 are skipped as well, so at_end is already true here.
    EXPECT_EQ(reader.read_number(), 7);
    EXPECT_TRUE(reader.at_end());
    EXPECT_EQ(reader.read_item(), QString());
    EXPECT_EQ(reader.read_number(), 0);
    EXPECT_EQ(reader.read_number_token(), 0);
    EXPECT_TRUE(reader.at_end());
}

TEST(ItemReader, NumbersAndTokens) {
    ItemReader reader(QStringLiteral(" 1000  5000 \r\n 7 \r\n-.5,x\r\n\"12\" 5,3 4\r\nname\r\n"));
    EXPECT_EQ(reader.read_number_token(), 1000);
    EXPECT_EQ(reader.read_number_token(), 5000);
    EXPECT_EQ(reader.read_number_token(), 7);
    EXPECT_EQ(reader.read_number(), -0.5);
    // The item "x" holds no number, so it reads as 0, and the reader still moves past it.
    EXPECT_EQ(reader.read_number(), 0);
    // A quoted value is read whole even by token reading; the rest of it is dropped.
    EXPECT_EQ(reader.read_number_token(), 12);
    // The " 5" after the closing quote is the dropped rest, so the next token is 3.
    EXPECT_EQ(reader.read_number_token(), 3);
    EXPECT_EQ(reader.read_number_token(), 4);
    EXPECT_EQ(reader.read_item(), QStringLiteral("name"));
    EXPECT_TRUE(reader.at_end());
}

TEST(ItemReader, TokensEndAtCommasAndLoneLineEnds) {
    ItemReader reader(QStringLiteral("1,2\r3\n4"));
    for (double expected : {1, 2, 3, 4}) EXPECT_EQ(reader.read_number_token(), expected);
    EXPECT_TRUE(reader.at_end());
}

// A 100000-character item, an unclosed quote running to the end, and 50000 tokens of "1 " check
// that long input is read whole; the sum must be exactly 50000.
TEST(ItemReader, LongLines) {
    const qsizetype n = 100000;
    const QString item(n, u'x');
    EXPECT_EQ(all_items(item + QStringLiteral(" ,tail\r\n")), QStringList({item, "tail"}));
    EXPECT_EQ(all_items(QStringLiteral("\"") + item), QStringList({item}));

    QString numbers;
    for (int i = 0; i < n / 2; ++i) numbers += QStringLiteral("1 ");
    ItemReader reader(numbers);
    double sum = 0;
    while (!reader.at_end()) sum += reader.read_number_token();
    EXPECT_EQ(sum, n / 2);
}

}  // namespace
}  // namespace hm::text
