/*
 * Builds the help window and fills it from help topic files. open_topic and step choose an index
 * into kHelpTopicTable, then call load with a title and an item limit; the menu path uses the
 * entry's menu title and HelpOpen::Menu, and the step path uses its step title and HelpOpen::Step.
 * load reads the topic's file from the help folder, turns the bytes into list lines and returns
 * the view to the top left.
 */
#include "ui/help/help.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>

#include "core/help_file.h"
#include "text/text_file.h"
#include "ui/common/fonts.h"
#include "ui/common/keys.h"

namespace hm::ui {

namespace {

// Geometry in twips: the client area, the title at the top left, the two step buttons at the
// top right, the list in the middle and 閉じる at the bottom right.
constexpr QSize kSize{8820, 7305};
constexpr QRect kTitle{120, 120, 5400, 330};
constexpr QRect kNext{5760, 90, 1440, 375};
constexpr QRect kPrevious{7260, 90, 1440, 375};
constexpr QRect kLines{120, 570, 8580, 6060};
constexpr QRect kClose{7260, 6780, 1440, 375};

const QString kNotFound = QStringLiteral("ヘルプ用のファイルが見つかりません。");

}  // namespace

HelpWindow::HelpWindow(Context ctx, QWidget* parent) : QWidget(parent, Qt::Window), ctx_(ctx) {
    setObjectName("helpWindow");
    setWindowTitle(QStringLiteral("ヘルプ"));
    setFixedSize(px(kSize.width()), px(kSize.height()));
    title_ = new QLabel(this);
    title_->setObjectName("titleLabel");
    title_->setFont(make_font(kGothic, 11.25, true));
    title_->setGeometry(px(kTitle));
    const struct {
        const char* caption;
        const char* name;
        QRect at;
    } steps[] = {{"次のヘルプ", "nextButton", kNext}, {"前のヘルプ", "previousButton", kPrevious}};
    // Button 0 (次のヘルプ) steps forward with +1, and button 1 (前のヘルプ) steps back with -1.
    for (int i = 0; i < 2; ++i) {
        auto* b = new QPushButton(QString::fromUtf8(steps[i].caption), this);
        b->setObjectName(steps[i].name);
        b->setGeometry(px(steps[i].at));
        connect(b, &QPushButton::clicked, this, [this, i] { step(i == 0 ? 1 : -1); });
    }
    lines_ = new QListWidget(this);
    lines_->setObjectName("helpLines");
    lines_->setFont(make_font(kMincho, 9.75));
    lines_->setGeometry(px(kLines));
    auto* close_button = new QPushButton(QStringLiteral("閉じる"), this);
    close_button->setObjectName("closeButton");
    close_button->setGeometry(px(kClose));
    connect(close_button, &QPushButton::clicked, this, &QWidget::close);
    close_on_escape(this);
}

// Reads topic_, so callers set it first; files larger than kMaxHelpFileSize are limited by
// read_file. On any status but Ok, one warning is shown and the title and lines are left as they
// were.
bool HelpWindow::load(const QString& title, int limit) {
    const HelpTopic& shown = kHelpTopicTable[topic_];
    const QString path = ctx_.session.folder.help_folder() + '/' + QString::fromUtf8(shown.file);
    const text::ReadResult r = text::read_file(path, kMaxHelpFileSize);
    if (r.status != text::ReadStatus::Ok) {
        ctx_.boxes.warning(this, kNotFound);
        return false;
    }
    title_->setText(title);
    lines_->clear();
    // help_lines turns the file's bytes into list items, bounded by the caller's limit for this
    // topic and way of opening.
    lines_->addItems(help_lines(r.bytes, limit));
    // Every topic starts at its first line, wherever the one before was left.
    lines_->scrollToTop();
    lines_->horizontalScrollBar()->setValue(0);
    return true;
}

// topic_ is set before load because load looks up the file through it; showing and raising happen
// only after a successful load.
void HelpWindow::open_topic(int topic) {
    topic_ = topic;
    const HelpTopic& shown = kHelpTopicTable[topic_];
    if (!load(QString::fromUtf8(shown.menu_title), help_item_limit(topic_, HelpOpen::Menu))) {
        return;
    }
    show();
    raise();
    activateWindow();
}

// next_help or previous_help picks the neighbouring topic. The result of load is not checked, so
// the window stays shown with its earlier lines when the file is missing.
void HelpWindow::step(int delta) {
    topic_ = delta > 0 ? next_help(topic_) : previous_help(topic_);
    const HelpTopic& shown = kHelpTopicTable[topic_];
    load(QString::fromUtf8(shown.step_title), help_item_limit(topic_, HelpOpen::Step));
}

}  // namespace hm::ui
