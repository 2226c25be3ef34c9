/*
 * Builds the four navigation buttons and drives the recordset they are connected to: each click
 * runs schritt inside the command error boundary, which asks the enclosing child window for leave
 * permission, moves the recordset, calls the display callback, remembers the shown values and
 * recomputes which buttons are enabled. Key shortcuts are bound on first show to the enclosing
 * Kindfenster or, if there is none, to the top-level window. The recordset pointer is not owned
 * and must stay valid until it is reconnected.
 */
#include "datensatznavigation.h"

#include "befehlsgrenze.h"
#include "dberror.h"
#include "eingabefelder.h"
#include "kindfenster.h"
#include "meldungsdienst.h"
#include "recordset.h"
#include "zugriffstasten.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace kalvento::shell {

void FehlerAnzeigen(const QString& text) {
    Meldung(QStringLiteral("Fehler ist aufgetreten: \n") + text, Symbol::Fehler,
            QStringLiteral("FEHLER"));
}

bool NavigationsfehlerBehandeln(int nummer, const QString& text) {
    if (nummer == 0 || nummer == 94 || nummer == data::Fehlernummer::KeinAktuellerDatensatz)
        return true;
    FehlerAnzeigen(text);
    return false;
}

namespace {
Kindfenster* FensterVon(QWidget* w) {
    // Walks up the parent chain, starting with w itself, to the nearest Kindfenster.
    for (; w; w = w->parentWidget())
        if (auto* kind = qobject_cast<Kindfenster*>(w))
            return kind;
    return nullptr;
}
} // namespace

Datensatznavigation::Datensatznavigation(QWidget* parent) : QWidget(parent) {
    KeineEingabefelder(this);
    static const char* const texte[] = {"<<", "<", ">", ">>"};
    static const char* const tipps[] = {"Erster Datensatz", "Vorheriger Datensatz",
                                        "nächster Datensatz", "letzter Datensatz"};
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < 4; ++i) {
        auto* knopf = new QPushButton(QString::fromUtf8(texte[i]), this);
        knopf->setObjectName(QStringLiteral("cmdNav(%1)").arg(i));
        knopf->setToolTip(QString::fromUtf8(tipps[i]));
        knopf->setAutoDefault(false);
        // Every button gets at least the width of the text "M>>M", so the four share one minimum
        // width.
        knopf->setMinimumWidth(knopf->fontMetrics().horizontalAdvance(QStringLiteral("M>>M")));
        layout->addWidget(knopf);
        connect(knopf, &QPushButton::clicked, this, [this, i, knopf] {
            BefehlAusfuehren(Befehlsname(knopf), [this, i] { schritt(i); });
        });
        m_knoepfe[i] = knopf;
    }
    // Until verbinden runs aktualisieren, the widget starts as if on the first row.
    m_knoepfe[Erster]->setEnabled(false);
    m_knoepfe[Vorheriger]->setEnabled(false);
}

void Datensatznavigation::showEvent(QShowEvent* ereignis) {
    QWidget::showEvent(ereignis);
    // The shortcuts are created only once, on the first show, although show events repeat.
    if (m_tastenEingerichtet)
        return;
    m_tastenEingerichtet = true;
    Kindfenster* fenster = FensterVon(this);
    QWidget* bereich = fenster ? static_cast<QWidget*>(fenster) : window();
    const QKeySequence tasten[] = {QKeySequence(Qt::CTRL | Qt::Key_Home),
                                   QKeySequence(Qt::Key_PageUp), QKeySequence(Qt::Key_PageDown),
                                   QKeySequence(Qt::CTRL | Qt::Key_End)};
    for (int i = 0; i < 4; ++i)
        Tastenkuerzel(bereich, tasten[i], m_knoepfe[i]);
    if (fenster)
        fenster->setzeBlaettertasten(true);
}

void Datensatznavigation::verbinden(data::Recordset* datensatz, std::function<void()> anzeigen) {
    m_datensatz = datensatz;
    m_anzeigen = std::move(anzeigen);
    aktualisieren();
}

void Datensatznavigation::bewegen(int index) {
    data::Recordset& rs = *m_datensatz;
    switch (index) {
    case Erster:
        rs.MoveFirst();
        break;
    case Vorheriger:
        rs.MovePrevious();
        // MovePrevious from the first row lands on BOF and MoveFirst brings it back, so "<" at the
        // first row stays there; ">" mirrors this with EOF and MoveLast.
        if (rs.Bof())
            rs.MoveFirst();
        break;
    case Naechster:
        rs.MoveNext();
        if (rs.Eof())
            rs.MoveLast();
        break;
    case Letzter:
        rs.MoveLast();
        break;
    }
}

void Datensatznavigation::schritt(int index) {
    if (!m_datensatz || !m_datensatz->isOpen())
        return;
    Kindfenster* fenster = FensterVon(this);
    // A window that refuses leaving stops the step before the recordset moves.
    if (fenster && !fenster->VerlassenErlaubt())
        return;
    // A passed-over error of the move still shows the row, so the window never keeps
    // showing a row that is gone (an empty or meanwhile emptied result).
    try {
        bewegen(index);
    } catch (const data::DbError& fehler) {
        if (!NavigationsfehlerBehandeln(fehler.nummer(), fehler.text()))
            return;
    }
    try {
        if (m_anzeigen)
            m_anzeigen();
    } catch (const data::DbError& fehler) {
        if (!NavigationsfehlerBehandeln(fehler.nummer(), fehler.text()))
            return;
    }
    // Remembered only after the display, so the newly shown values become the unchanged state.
    if (fenster)
        fenster->StandMerken();
    aktualisieren();
}

void Datensatznavigation::aktualisieren() {
    int position = -1;
    int anzahl = 0;
    if (m_datensatz && m_datensatz->isOpen()) {
        try {
            anzahl = m_datensatz->RecordCount();
            position = m_datensatz->AbsolutePosition();
        } catch (const data::DbError&) {
            position = -1;
        }
    }
    // Example: position 0 of 5 disables "<<" and "<"; position 4 of 5 disables ">" and ">>";
    // position 0 of 1, or -1 for no row or a failed query, disables all four.
    const bool amAnfang = position <= 0;
    const bool amEnde = position < 0 || position >= anzahl - 1;
    m_knoepfe[Erster]->setEnabled(!amAnfang);
    m_knoepfe[Vorheriger]->setEnabled(!amAnfang);
    m_knoepfe[Naechster]->setEnabled(!amEnde);
    m_knoepfe[Letzter]->setEnabled(!amEnde);
}

} // namespace kalvento::shell
