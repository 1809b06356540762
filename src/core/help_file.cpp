/*
 * Maps each topic number to its help file and titles, decides how many items a topic may show,
 * steps between topics, and turns a help file's bytes into display lines. The first
 * kRoundHelpTopics rows form a ring for stepping, and the later rows form a chain that ends back
 * at topic 0.
 */
#include "core/help_file.h"

#include "text/item_reader.h"
#include "text/text_codec.h"

namespace hm {

const HelpTopic kHelpTopicTable[kHelpTopics] = {
    {"kinmuin.txt", "勤務時間の入力方法", "勤務時間の入力方法", "helpWorkEntryAction"},
    {"week.txt", "日付の設定方法", "日付の設定方法", "helpWeekDatesAction"},
    {"member.txt", "メンバー登録の方法", "メンバーの登録方法", "helpMembersAction"},
    {"wariate.txt", "割り当て状況の使用方法", "割り当て表の使用方法", "helpHeadCountAction"},
    {"caren.txt", "カレンダーの使用方法", "カレンダーの使用方法", "helpCalendarAction"},
    {"yobi.txt", "曜日毎集計の使用方法", "曜日毎集計の使用方法", "helpWeekdaySummaryAction"},
    {"kojin.txt", "個人集計の使用方法", "個人毎集計の使用方法", "helpMemberSummaryAction"},
    {"file.txt", "ファイル操作の方法", "ファイル操作の方法", "helpFilesAction"},
    {"copy.txt", "コピーのやり方", "コピーのやり方", "helpCopyAction"},
    {"clr.txt", "クリアのやり方", "クリアのやり方", "helpClearAction"},
    {"print.txt", "印刷の際の注意事項", "印刷の際の注意事項", "helpPrintAction"},
    {"g_kinmuin.txt", "シフト勤務表の画面説明", "シフト勤務表の画面の説明",
     "helpRosterScreenAction"},
    {"g_time.txt", "メンバー選択と時間入力の画面の説明", "メンバー選択と時間入力の画面の説明",
     "helpTimeEntryScreenAction"},
    {"g_member.txt", "メンバー登録の画面の説明", "メンバー登録の画面の説明",
     "helpMemberScreenAction"},
    {"check.txt", "勤務チェックの使用方法", "勤務チェックの使用方法", "helpWorkCheckAction"},
    {"undo.txt", "元に戻す／やり直しの使い方", "元に戻す／やり直しの使い方", "helpUndoAction"},
    {"target.txt", "目標人数の設定方法", "目標人数の設定方法", "helpStaffingTargetAction"},
};

int help_item_limit(int topic, HelpOpen how) {
    // A step opening allows 300 items for every topic; a menu opening gives rows 2, 12 and 13
    // (member.txt, g_time.txt, g_member.txt) 250 and the rest 200.
    if (how == HelpOpen::Step) return 300;
    // The member and the two longer screen topics were given more room.
    return topic == 2 || topic == 12 || topic == 13 ? 250 : 200;
}

int next_help(int topic) {
    // For example, 13 gives 0, 14 gives 15, and 16 (the last of kHelpTopics) gives 0.
    if (topic < kRoundHelpTopics) return (topic + 1) % kRoundHelpTopics;
    return topic + 1 < kHelpTopics ? topic + 1 : 0;
}

int previous_help(int topic) {
    // Adding kRoundHelpTopics before the modulo keeps 0 from going negative: 0 gives 13. Topic 14
    // gives 13, so the later chain leads back into the ring.
    if (topic < kRoundHelpTopics) return (topic + kRoundHelpTopics - 1) % kRoundHelpTopics;
    return topic - 1;
}

QStringList help_lines(const QByteArray& bytes, int limit) {
    QStringList lines;
    text::ItemReader reader(text::decode_cp932(bytes));
    while (!reader.at_end() && lines.size() < limit) lines << reader.read_item().mid(1);
    return lines;
}

}  // namespace hm
