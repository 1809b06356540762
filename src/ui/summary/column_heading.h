#pragma once
// A heading over a list of fixed-width lines that puts each of its words over the column it
// names. The heading's text stays as it is (text() gives it whole); only where its words are
// drawn follows the list's columns, so the heading reads right whatever the faces' widths.

#include <QLabel>
#include <QList>
#include <QPointer>
#include <QRect>

class QListWidget;

namespace hm::ui {

class ColumnHeading : public QLabel {
    Q_OBJECT
public:
    // A column of the list's lines by character position, 1-based and inclusive.
    struct Column {
        int first;
        int last;
    };

    explicit ColumnHeading(QWidget* parent = nullptr);

    // The heading's words, one for each column in order; `sample` is a line of the list's layout
    // that the columns' places are measured on.
    void set_columns(const QString& text, const QList<Column>& columns, const QString& sample);
    // The list whose lines the columns belong to.
    void follow(QListWidget* list);

    // Where each word is drawn, in this label's coordinates, in the order of the text.
    QList<QRect> word_rects() const;
    QStringList words() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The x of the lines' first character in this label's coordinates.
    int text_origin() const;

    QList<Column> columns_;
    QString sample_;
    QPointer<QListWidget> list_;
};

}  // namespace hm::ui
