/*
 * Docks children by shrinking one free rectangle: each band placed takes its height or width off
 * its edge, and the next gets what is left. Top and bottom bands therefore span the full width,
 * and side bands fit between them. Existing positions decide the order along an edge.
 */
#include "talign.h"

#include "tcontrol.h"
#include "tform.h"

#include <QWidget>
#include <algorithm>
#include <vector>

void alignControls(QWidget *container, QRect client)
{
    // A window drawn at a factor places every child itself.
    if (const auto *form = qobject_cast<const TForm *>(container->window());
        form && form->layoutScale() != 1)
        return;
    std::vector<QWidget *> kids;
    const auto children = container->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    for (QWidget *w : children) {
        TControl *c = TControl::of(w);
        if (c && c->align() != Align::None && !w->isHidden() && !w->isWindow()) kids.push_back(w);
    }
    auto pass = [&](Align which, auto key, auto place) {
        std::vector<QWidget *> row;
        for (QWidget *w : kids)
            if (TControl::of(w)->align() == which) row.push_back(w);
        // Sorted before anything moves, since the keys read current geometry; equal keys keep
        // child order.
        std::stable_sort(row.begin(), row.end(),
                         [&](QWidget *a, QWidget *b) { return key(a) < key(b); });
        for (QWidget *w : row)
            place(w);
    };
    int left = client.left(), top = client.top();
    // Exclusive edges: for left 0 and width 100, QRect::right() would give 99.
    int right = client.left() + client.width(), bottom = client.top() + client.height();
    pass(
        Align::Top, [](QWidget *w) { return w->y(); },
        [&](QWidget *w) {
            w->setGeometry(left, top, std::max(0, right - left), w->height());
            top += w->height();
        });
    // The lowest band docks first: in a client 100 high from 0, bands 20 high ending at 95 and 60
    // land at y 80 and 60.
    pass(
        Align::Bottom, [](QWidget *w) { return -(w->y() + w->height()); },
        [&](QWidget *w) {
            bottom -= w->height();
            w->setGeometry(left, bottom, std::max(0, right - left), w->height());
        });
    pass(
        Align::Left, [](QWidget *w) { return w->x(); },
        [&](QWidget *w) {
            w->setGeometry(left, top, w->width(), std::max(0, bottom - top));
            left += w->width();
        });
    pass(
        Align::Right, [](QWidget *w) { return -(w->x() + w->width()); },
        [&](QWidget *w) {
            right -= w->width();
            w->setGeometry(right, top, w->width(), std::max(0, bottom - top));
        });
    // No edge moves here, so several such children get the same rectangle.
    pass(
        Align::Client, [](QWidget *) { return 0; },
        [&](QWidget *w) {
            w->setGeometry(left, top, std::max(0, right - left), std::max(0, bottom - top));
        });
}
