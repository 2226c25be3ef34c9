#include "tabreihenfolge.h"

#include <QBoxLayout>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QScrollArea>
#include <QSet>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QWidget>
#include <algorithm>

namespace kalvento::shell {

namespace {

// The controls in tab order, and every widget already placed (so a frame inside a nested
// layout is not visited twice).
struct Reihe {
    QList<QWidget*> stopps;
    QSet<QWidget*> besucht;
    Reihe& operator<<(QWidget* w) {
        stopps << w;
        return *this;
    }
};

void Einheit(QWidget* w, Reihe& reihe);

// The items of a layout in reading order.
QList<QLayoutItem*> Geordnet(QLayout* layout) {
    struct Platz {
        int zeile;
        int spalte;
        QLayoutItem* element;
    };
    QList<Platz> plaetze;
    auto* raster = qobject_cast<QGridLayout*>(layout);
    auto* formular = qobject_cast<QFormLayout*>(layout);
    auto* kasten = qobject_cast<QBoxLayout*>(layout);
    for (int i = 0; i < layout->count(); ++i) {
        int zeile = 0;
        int spalte = i;
        if (raster) {
            int zeilen = 0;
            int spalten = 0;
            raster->getItemPosition(i, &zeile, &spalte, &zeilen, &spalten);
        } else if (formular) {
            QFormLayout::ItemRole rolle{};
            formular->getItemPosition(i, &zeile, &rolle);
            spalte = rolle == QFormLayout::LabelRole ? 0 : 1;
        } else if (kasten && (kasten->direction() == QBoxLayout::RightToLeft ||
                              kasten->direction() == QBoxLayout::BottomToTop)) {
            spalte = -i;
        }
        plaetze.append({zeile, spalte, layout->itemAt(i)});
    }
    std::stable_sort(plaetze.begin(), plaetze.end(), [](const Platz& a, const Platz& b) {
        return a.zeile != b.zeile ? a.zeile < b.zeile : a.spalte < b.spalte;
    });
    QList<QLayoutItem*> elemente;
    for (const Platz& p : plaetze)
        elemente << p.element;
    return elemente;
}

void Sammeln(QLayout* layout, Reihe& reihe) {
    for (QLayoutItem* element : Geordnet(layout)) {
        if (QWidget* w = element->widget())
            Einheit(w, reihe);
        else if (QLayout* inneres = element->layout())
            Sammeln(inneres, reihe);
    }
}

// The controls inside a container: those its layout places, then the rest.
void Inhalt(QWidget* behaelter, Reihe& reihe) {
    if (behaelter->layout())
        Sammeln(behaelter->layout(), reihe);
    for (QObject* o : behaelter->children())
        if (auto* w = qobject_cast<QWidget*>(o))
            Einheit(w, reihe);
}

bool NimmtTabFokus(const QWidget* w) {
    return (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus;
}

void Einheit(QWidget* w, Reihe& reihe) {
    if (w->isWindow() || reihe.besucht.contains(w))
        return;
    reihe.besucht.insert(w);
    if (auto* reiter = qobject_cast<QTabWidget*>(w)) {
        // Its tab bar: ordering the tab control itself would carry its pages along.
        reihe << reiter->tabBar();
        for (int i = 0; i < reiter->count(); ++i)
            Einheit(reiter->widget(i), reihe); // a page may be a control itself
        return;
    }
    if (auto* stapel = qobject_cast<QStackedWidget*>(w)) {
        for (int i = 0; i < stapel->count(); ++i)
            Einheit(stapel->widget(i), reihe);
        return;
    }
    if (auto* bereich = qobject_cast<QScrollArea*>(w)) {
        if (bereich->widget())
            Inhalt(bereich->widget(), reihe);
        return;
    }
    if (auto* rahmen = qobject_cast<QGroupBox*>(w)) {
        if (rahmen->isCheckable())
            reihe << rahmen;
        Inhalt(rahmen, reihe);
        return;
    }
    // A control that takes the focus itself is one stop, with whatever it is made of
    // (the text part of a combo box, the viewport of a list).
    if (NimmtTabFokus(w) || (w->focusProxy() && w->isAncestorOf(w->focusProxy()))) {
        reihe << w;
        return;
    }
    Inhalt(w, reihe);
}

} // namespace

void TabreihenfolgeNachLayout(QWidget* fenster) {
    Reihe reihe;
    reihe.besucht.insert(fenster);
    Inhalt(fenster, reihe);
    for (qsizetype i = 1; i < reihe.stopps.size(); ++i)
        QWidget::setTabOrder(reihe.stopps.at(i - 1), reihe.stopps.at(i));
}

} // namespace kalvento::shell
