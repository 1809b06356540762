/*
 * Shows where the manual is: a fixed-size cyan window with two wrapped lines of instruction, a
 * read-only box holding the address found by manual_address, and an O K button that closes it.
 * Every position is given in twips and passed through px. open_from_main places, shows and raises
 * the same window each time the main window asks for it.
 */
#include "ui/manual_notice/manual_notice.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QUrl>

#include "ui/common/fonts.h"
#include "ui/common/keys.h"

namespace hm::ui {

namespace {

// Geometry in twips: the client area, the two lines of text, the address box and O K.
constexpr QSize kSize{4545, 1995};
constexpr QRect kNotice{120, 90, 4305, 540};
constexpr QRect kHowTo{120, 660, 4305, 540};
constexpr QRect kAddress{120, 1230, 4305, 285};
constexpr QRect kOk{1740, 1560, 1065, 360};

}  // namespace

// The first candidate that is a regular file wins; canonicalFilePath resolves the ".." of the
// installed path, so the URL is absolute.
QString manual_address() {
    const QString exe = QCoreApplication::applicationDirPath();
    for (const QString& path : {exe + "/README.md", exe + "/../share/doc/haremori5/README.md"}) {
        const QFileInfo info(path);
        if (info.isFile()) return QUrl::fromLocalFile(info.canonicalFilePath()).toString();
    }
    return QStringLiteral("README.md");
}

// Qt::Window keeps it a top-level window even when it is given a parent.
ManualNotice::ManualNotice(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName("manualNotice");
    setWindowTitle(QStringLiteral("取扱説明書"));
    setFixedSize(px(kSize.width()), px(kSize.height()));
    setAutoFillBackground(true);
    QPalette pal = palette();
    // Base gets the same colour as Window, so the frameless address box blends into the
    // background.
    pal.setColor(QPalette::Window, QColor(0, 255, 255));
    pal.setColor(QPalette::Base, QColor(0, 255, 255));
    setPalette(pal);
    const QFont font = make_font(kGothic, 9);
    const struct {
        const char* text;
        const char* name;
        QRect at;
    } lines[] = {
        {"ヘルプをご利用になってもご不明な方は、readmeファイルまたは、取扱説明書をご覧下さい。",
         "noticeLabel", kNotice},
        {"下記のURLをコピー＆ペーストして、取扱説明書のダウンロードサイトへアクセスして下さい。",
         "howToLabel", kHowTo}};
    for (const auto& line : lines) {
        auto* l = new QLabel(QString::fromUtf8(line.text), this);
        l->setObjectName(line.name);
        l->setFont(font);
        l->setWordWrap(true);
        l->setGeometry(px(line.at));
    }
    address_ = new QLineEdit(manual_address(), this);
    address_->setObjectName("addressBox");
    address_->setFont(font);
    address_->setFrame(false);
    address_->setReadOnly(true);
    address_->setAlignment(Qt::AlignCenter);
    address_->setGeometry(px(kAddress));
    // Shows the start of an address longer than the box.
    address_->setCursorPosition(0);
    auto* ok = new QPushButton(QStringLiteral("O K"), this);
    ok->setObjectName("okButton");
    ok->setGeometry(px(kOk));
    // O K and Escape only close the window; open_manual shows the same object again.
    connect(ok, &QPushButton::clicked, this, &QWidget::close);
    close_on_escape(this);
}

QString ManualNotice::address() const { return address_->text(); }

void ManualNotice::open_from_main(const QRect& main_frame) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a primary screen the area is taken as 1024 by 768.
    const QRect area = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
    // Centred on the whole screen, not on the main window: a 1920-wide screen at x 0 and a
    // 400-wide frame give x = 760; a main window at top 100 and 600 high puts the top at 250.
    const int x = area.x() + (area.width() - frameGeometry().width()) / 2;
    move(x, main_frame.top() + main_frame.height() / 4);
    show();
    raise();
    activateWindow();
}

}  // namespace hm::ui
