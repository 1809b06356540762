#pragma once
// The help topics: which file each one reads, its two titles, and how a help file becomes the
// lines of the help list.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace hm {

// The fourteen topics that 次のヘルプ / 前のヘルプ go round, then the topics of the later
// features (勤務チェック, 元に戻す／やり直し, 目標人数), which lead into that round.
inline constexpr int kRoundHelpTopics = 14;
inline constexpr int kHelpTopics = 17;

struct HelpTopic {
    const char* file;        // in the help folder
    const char* menu_title;  // when chosen from the ヘルプ menu
    const char* step_title;  // when reached with 次のヘルプ / 前のヘルプ
    const char* action;      // the menu item's object name
};

// In menu order; a topic's number is its row.
extern const HelpTopic kHelpTopicTable[kHelpTopics];

enum class HelpOpen { Menu, Step };

// The most items shown of a topic; the rest of a longer file is left out.
int help_item_limit(int topic, HelpOpen how);

// The next and previous topic: the fourteen go round (the last is followed by the first); the
// later topics follow one another, the first of them comes after the fourteenth's place and
// the last of them is followed by the first topic.
int next_help(int topic);
int previous_help(int topic);

// A help file (CP932) read item by item as the working files are; every item loses its first
// character, which the files carry as a margin. At most `limit` items.
QStringList help_lines(const QByteArray& bytes, int limit);

// A help file is small text; anything larger is not one.
inline constexpr qint64 kMaxHelpFileSize = 1024 * 1024;

}  // namespace hm
