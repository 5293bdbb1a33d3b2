#include "platform/desktop/long_names.h"

#include <QAbstractItemView>
#include <QPointer>
#include <QStyledItemDelegate>
#include <algorithm>

namespace tavrel::platform {
namespace {

// Items no wider than the list's visible width: a list view lays a wider item out whole
// and scrolls to it, where an item of the visible width is drawn with its text elided.
// The items are drawn by the delegate the list had, so a drop-down list's popup keeps
// its own look.
class VisibleWidthDelegate final : public QAbstractItemDelegate {
public:
    VisibleWidthDelegate(QAbstractItemView* view, QAbstractItemDelegate* drawing)
        : QAbstractItemDelegate(view), m_view(view), m_drawing(drawing)
    {
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override
    {
        if (m_drawing)
            m_drawing->paint(painter, option, index);
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize hint = m_drawing ? m_drawing->sizeHint(option, index) : QSize();
        hint.setWidth(std::min(hint.width(), m_view->viewport()->width()));
        return hint;
    }

private:
    QAbstractItemView* m_view;
    QPointer<QAbstractItemDelegate> m_drawing;
};

} // namespace

void cutLongNamesInTheMiddle(QAbstractItemView* view)
{
    view->setTextElideMode(Qt::ElideMiddle);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QAbstractItemDelegate* drawing = view->itemDelegate();
    if (!drawing)
        drawing = new QStyledItemDelegate(view);
    view->setItemDelegate(new VisibleWidthDelegate(view, drawing));
}

} // namespace tavrel::platform
