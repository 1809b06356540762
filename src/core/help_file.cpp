#include "core/help_file.h"

#include "text/item_reader.h"
#include "text/text_codec.h"

namespace hm {

const HelpTopic kHelpTopicTable[kHelpTopics] = {
    {"kinmuin.txt", "勤務時間の入力方法", "勤務時間の入力方法", "mnu_Help_kinmu"},
    {"week.txt", "日付の設定方法", "日付の設定方法", "mnu_Help_yobi"},
    {"member.txt", "メンバー登録の方法", "メンバーの登録方法", "munu_Help_mem"},
    {"wariate.txt", "割り当て状況の使用方法", "割り当て表の使用方法", "mnu_Help_wariate"},
    {"caren.txt", "カレンダーの使用方法", "カレンダーの使用方法", "mnu_Help_cren"},
    {"yobi.txt", "曜日毎集計の使用方法", "曜日毎集計の使用方法", "mnu_Help_ysyu"},
    {"kojin.txt", "個人集計の使用方法", "個人毎集計の使用方法", "mnu_Help_kojin"},
    {"file.txt", "ファイル操作の方法", "ファイル操作の方法", "mnu_Help_file"},
    {"copy.txt", "コピーのやり方", "コピーのやり方", "mnu_Help_Copy"},
    {"clr.txt", "クリアのやり方", "クリアのやり方", "mnu_Help_clr"},
    {"print.txt", "印刷の際の注意事項", "印刷の際の注意事項", "mnu_Help_print"},
    {"g_kinmuin.txt", "シフト勤務表の画面説明", "シフト勤務表の画面の説明", "mnu_Gamen_shift"},
    {"g_time.txt", "メンバー選択と時間入力の画面の説明", "メンバー選択と時間入力の画面の説明",
     "mnu_Gamen_time"},
    {"g_member.txt", "メンバー登録の画面の説明", "メンバー登録の画面の説明", "mnu_Gamen_mem"},
};

int help_item_limit(int help_no, HelpOpen how) {
    if (how == HelpOpen::Step) return 300;
    // The member and the two longer screen topics were given more room.
    return help_no == 2 || help_no == 12 || help_no == 13 ? 250 : 200;
}

int next_help(int help_no) { return (help_no + 1) % kHelpTopics; }
int previous_help(int help_no) { return (help_no + kHelpTopics - 1) % kHelpTopics; }

QStringList help_lines(const QByteArray& bytes, int limit) {
    QStringList lines;
    text::ItemReader reader(text::decode_cp932(bytes));
    while (!reader.at_end() && lines.size() < limit) lines << reader.read_item().mid(1);
    return lines;
}

}  // namespace hm
