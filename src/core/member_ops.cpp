/*
 * Checks and applies edits to the member registry (register, rename, delete, move to top). Each
 * edit has a refusal function that returns an empty string when the edit may go ahead, or else the
 * message to show. names and pay_strings are always changed together with the same index or
 * rotation, so they stay paired. Renames and removals are carried into the roster's slot names,
 * and the paging helpers split the list into pages of kMembersPerPage.
 */
#include "core/member_ops.h"

#include <algorithm>

#include "core/pay_info.h"
#include "text/text_codec.h"
#include "text/width.h"

namespace hm {

namespace {

// Two names clash when their first this-many characters are equal.
constexpr int kIdentityChars = 4;

// The bound uses count clamped to kMaxMembers, so an oversized count cannot index past the arrays.
bool valid_index(const MemberRegistry& m, int index) {
    return index >= 0 && index < std::min(m.count, kMaxMembers);
}

}  // namespace

QString normalise_name(const QString& typed) {
    return text::to_cp932_forms(text::to_full_width(typed.trimmed()));
}

std::optional<QString> unstorable_character(const QString& name) {
    // Takes the first character CP932 cannot hold, then scans only the text before it for a
    // control character or a comma, so the earliest offender of either kind is reported.
    qsizetype at = text::first_unfit_cp932(name);
    for (qsizetype i = 0; i < name.size() && (at < 0 || i < at); ++i) {
        if (name[i].category() == QChar::Other_Control || name[i] == u',') {
            at = i;
            break;
        }
    }
    if (at < 0) return std::nullopt;
    char32_t code = name[at].unicode();
    qsizetype length = 1;
    // A surrogate pair is joined into one code point, and both halves are cut out when it is
    // shown.
    if (QChar::isHighSurrogate(code) && at + 1 < name.size() && name[at + 1].isLowSurrogate()) {
        code = QChar::surrogateToUcs4(name[at], name[at + 1]);
        length = 2;
    }
    // Spaces, controls, combining marks and lone surrogates would not show between the quotes.
    switch (QChar::category(code)) {
        case QChar::Mark_NonSpacing:
        case QChar::Mark_SpacingCombining:
        case QChar::Mark_Enclosing:
        case QChar::Separator_Space:
        case QChar::Separator_Line:
        case QChar::Separator_Paragraph:
        case QChar::Other_Control:
        case QChar::Other_Format:
        case QChar::Other_Surrogate:
        case QChar::Other_NotAssigned:
            // Such characters are shown as a code instead: an ideographic space becomes "U+3000",
            // zero-padded to four upper-case hex digits.
            return QStringLiteral("U+%1").arg(quint32(code), 4, 16, QChar('0')).toUpper();
        default: return name.mid(at, length);
    }
}

// Returns the last clashing name in registry order; the entry at `except` is skipped, so a rename
// does not clash with the member's own name.
std::optional<QString> name_clash(const MemberRegistry& members, const QString& name, int except) {
    const QString key = name.left(kIdentityChars);
    std::optional<QString> last;
    const int n = std::clamp(members.count, 0, kMaxMembers);
    for (int i = 0; i < n; ++i) {
        if (i != except && members.names[i].left(kIdentityChars) == key) last = members.names[i];
    }
    return last;
}

// The order of the checks decides which message wins when several apply.
QString register_refusal(const MemberRegistry& members, const QString& name) {
    if (name.isEmpty()) return msg::kNoNameToRegister;
    if (members.count >= kMaxMembers) return msg::kTooManyMembers;
    if (const auto c = unstorable_character(name)) return msg::kUnstorableCharacter.arg(*c);
    if (const auto clash = name_clash(members, name)) return *clash + msg::kNameClashSuffix;
    return {};
}

QString rename_refusal(const MemberRegistry& members, int selected, const QString& name) {
    if (name.isEmpty()) return msg::kNoNameToRename;
    if (!valid_index(members, selected)) return msg::kNoRenameSelected;
    if (const auto c = unstorable_character(name)) return msg::kUnstorableCharacter.arg(*c);
    if (const auto clash = name_clash(members, name, selected)) {
        return *clash + msg::kNameClashSuffix;
    }
    return {};
}

QString delete_refusal(const MemberRegistry& members, int selected) {
    if (!valid_index(members, selected)) return msg::kNoDeleteSelected;
    if (members.count <= 1) return msg::kLastMember;
    return {};
}

QString move_refusal(const MemberRegistry& members, int selected) {
    if (!valid_index(members, selected)) return msg::kNoMoveSelected;
    if (members.count <= 1) return msg::kOnlyOneMember;
    return {};
}

int register_member(MemberRegistry& members, const QString& name) {
    // The clamp makes a full registry overwrite its last entry instead of writing past the arrays;
    // register_refusal refuses that case first.
    const int e = std::clamp(members.count, 0, kMaxMembers - 1);
    members.names[e] = name;
    members.pay_strings[e] = name_field(name);
    members.count = e + 1;
    return e;
}

void rename_member(MemberRegistry& members, int index, const QString& name) {
    if (!valid_index(members, index)) return;
    members.names[index] = name;
    members.pay_strings[index] = renamed_pay_string(members.pay_strings[index], name);
}

void delete_member(MemberRegistry& members, int index) {
    // As delete_refusal does, this keeps at least one member.
    if (!valid_index(members, index) || members.count <= 1) return;
    const int n = members.count;
    // The entry left past the end keeps stale text, as entries past the count always may.
    std::rotate(members.names.begin() + index, members.names.begin() + index + 1,
                members.names.begin() + n);
    std::rotate(members.pay_strings.begin() + index, members.pay_strings.begin() + index + 1,
                members.pay_strings.begin() + n);
    members.count = n - 1;
}

void move_to_top(MemberRegistry& members, int index) {
    if (!valid_index(members, index)) return;
    // Rotating [0, index] brings `index` to the top and shifts the earlier entries down one,
    // keeping their order; index 0 changes nothing.
    std::rotate(members.names.begin(), members.names.begin() + index,
                members.names.begin() + index + 1);
    std::rotate(members.pay_strings.begin(), members.pay_strings.begin() + index,
                members.pay_strings.begin() + index + 1);
}

int rename_in_roster(WeekRoster& roster, const QString& old_name, const QString& new_name) {
    int changed = 0;
    for (QString& slot : roster.line_names) {
        // Only exact matches are renamed; returns how many slots changed.
        if (slot == old_name) {
            slot = new_name;
            ++changed;
        }
    }
    return changed;
}

int remove_from_roster(WeekRoster& roster, const QString& name) {
    int changed = 0;
    for (int i = 0; i < kSlots; ++i) {
        if (roster.line_names[i] != name) continue;
        roster.line_names[i].clear();
        // Slot i is line n of day y, and every period's start and end for that line are zeroed
        // along with the name.
        const int y = i / kSlotsPerDay;
        const int n = i % kSlotsPerDay;
        for (int k = 1; k <= kPeriods; ++k) {
            roster.period_times[start_index(y, n, k)] = 0.0f;
            roster.period_times[end_index(y, n, k)] = 0.0f;
        }
        ++changed;
    }
    return changed;
}

namespace {
// How many pages of ten the registered members fill: 1..3.
int pages_for(int member_count) {
    // This is ceiling division clamped to at least one page: 0 members gives 1 page, and 11 gives
    // 2.
    return std::clamp((member_count + kMembersPerPage - 1) / kMembersPerPage, 1,
                      kMaxMembers / kMembersPerPage);
}
}  // namespace

int page_holding(int index) {
    // An index past the last page is held on the last page.
    return std::clamp(index / kMembersPerPage, 0, kMaxMembers / kMembersPerPage - 1);
}

int page_after_delete(int deleted_index, int remaining) {
    const int page = page_holding(deleted_index);
    // Deleting from a page that the deletion empties shows the page before it.
    if (page > 0 && remaining == page * kMembersPerPage) return page - 1;
    return page;
}

int rows_on_page(int member_count, int page) {
    // For example, 25 members on page 2 give 5 rows, and a page past the members gives 0.
    return std::clamp(member_count - page * kMembersPerPage, 0, kMembersPerPage);
}

// Wraps within the pages the members fill, so a short list never steps onto an empty page.
int next_page(int page, int member_count) { return (page + 1) % pages_for(member_count); }

int previous_page(int page, int member_count) {
    const int pages = pages_for(member_count);
    return (page + pages - 1) % pages;
}

QString page_label(int page) {
    switch (page) {
        case 1: return QStringLiteral("11～20人目");
        case 2: return QStringLiteral("21～30人目");
    }
    // Page 0, and any page other than 1 or 2, gets the first label.
    return QStringLiteral(" 1～10人目");
}

}  // namespace hm
