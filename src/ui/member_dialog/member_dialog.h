#pragma once
// The member dialog: registering, renaming, deleting and ordering members, each member's pay
// type and rates on pages of ten, the time bands and overtime settings, and the printed list.
// Every change is written to the working files at once; the dialog holds no state of its own
// beyond the page shown and the parsed rates.

#include <QDialog>
#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "core/pay_info.h"
#include "ui/common/context.h"
#include "ui/common/shown_state.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace hm::ui {

class MemberDialog : public QDialog {
    Q_OBJECT
public:
    // `reset_view` puts the main window back to Sunday, Monday and Tuesday and redraws it; it is
    // called whenever roster names were changed here.
    MemberDialog(Context ctx, std::function<void()> reset_view, QWidget* parent = nullptr);

    // What 希望シフト... opens; the button shows only once it is set.
    void set_open_availability(std::function<void()> open);

    // Closing (閉じる, Esc, the window's close button) warns about members without pay
    // information and stays open when the user says so.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    static constexpr int kGridRows = 10;

    void build_registry_frame();
    void build_list_frame();
    void build_pay_frame();
    void build_band_frame(QWidget* parent);

    // Fills everything from the registry, first page shown.
    void load();
    void refresh_lists(int select);
    void fill_grid();
    void reset_colours();
    int selected() const;
    MemberRegistry& members() const { return ctx_.session.members; }

    void register_member();
    void select_for_change();
    void rename_member();
    void delete_member();
    void move_member();

    // The pay frame's edits. The page update and the page change return false when jyoho.dat
    // could not be written; the registry and the dialog are then as they were before that
    // update began, and a band update stops there.
    bool update_page();
    bool change_page(bool next);
    void band_update();
    void print_list();

    BandEntry band_entry() const;
    void show_band_entry(const BandEntry& entry);
    std::vector<PayRowEntry> row_entries() const;
    void show_stored(const std::vector<PayRowEntry>& rows, const std::optional<PassStop>& stop);
    // What a pay frame edit may change, kept to put back when its write fails.
    struct PayKept {
        MemberRegistry members;
        PayTables tables;
        int page;
        int update_stopped;
        ShownState shown;
    };
    PayKept keep_pay() const;
    bool store_pay(const PayKept& kept);
    bool keep_bands_written(const Bands& before, const PayKept& kept);
    void warn(const QString& text);
    bool confirm(const QString& text);

    // What a registry operation may change, kept to put back when its files cannot be written.
    struct Snapshot {
        MemberRegistry members;
        WeekRoster roster;
    };
    Snapshot snapshot() const;
    void restore(const Snapshot& before);

    Context ctx_;
    std::function<void()> reset_view_;
    std::function<void()> open_availability_;
    QPushButton* availability_button_ = nullptr;
    PayTables tables_{};
    int page_ = 0;            // the page of ten shown
    int update_stopped_ = 0;  // 1 when the last page update stopped at a cell to re-enter

    QLineEdit* name_edit_ = nullptr;
    QListWidget* member_list_ = nullptr;
    QListWidget* pay_list_ = nullptr;
    std::array<QLineEdit*, kGridRows> row_names_{};
    std::array<QComboBox*, kGridRows> pay_types_{};
    // 基本給, 時間外, 早朝 and 深夜 of each row.
    std::array<std::array<QLineEdit*, 4>, kGridRows> rates_{};
    QLineEdit* page_range_ = nullptr;
    QLineEdit* premium_ = nullptr;
    QLineEdit* threshold_ = nullptr;
    std::array<QComboBox*, kBandLists> band_lists_{};
    QLabel* premium_label_ = nullptr;
    QLabel* premium_unit_ = nullptr;
};

}  // namespace hm::ui
