/*
 * Lists the invoices of a year, or of one month, and acts on the single line chosen in the list.
 * Aktualisieren reads the rows into m_zeilen. ListeFuellen wraps each row in a Rechnungszeile that
 * carries its index, and SummenZeigen and MarkierteZeigen total all rows and the marked rows.
 * Preview, print, post, cancel and history start from GewaehlteRechnung. Every command that
 * changes an invoice ends in NeuLadenUndWaehlen, which reloads the list and chooses the same
 * invoice again by number and year. A double click opens the calendar popup sevM, and
 * m_kalenderZeile holds the row that the popup posts.
 */
#include "frmrechnungsberichtnachdruck.h"

#include "befehlsgrenze.h"
#include "funktionsauswahl.h"
#include "listenansicht.h"
#include "meldungsdienst.h"
#include "modzeiten.h"
#include "rechnung.h"
#include "rechnungsdruck.h"
#include "rechnungsleben.h"
#include "verlaufstext.h"
#include "wartecursor.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace kalvento::shell;
using kalvento::data::Geld;

namespace kalvento::invoicing {

namespace {

// The values must follow the order of Spalten(), because data, spaltentext and the calendar
// placement use them as column numbers.
enum Spalte {
    Rechnungsnr,
    KundenNr,
    Nachname,
    Rechnungsdatum,
    Faelligkeit,
    Brutto,
    Netto,
    Gedruckt,
    Gebucht,
    Buchungsdatum,
    Gutschrift,
    Status
};

// Each line keeps the index of its invoice in m_zeilen.
constexpr int ZeilenIndex = Qt::UserRole + 1;

// Each entry holds a field name, a header text, a width in twips and an alignment. The static list
// is built on the first call and shared by the list setup, the items and sizeHint.
const QList<Listenspalte>& Spalten() {
    static const QList<Listenspalte> spalten = {
        {QStringLiteral("RechnungsNr"), QStringLiteral("Rechnungsnr"), 1300, Qt::AlignRight},
        {QStringLiteral("KundenNr"), QStringLiteral("KundenNr"), 1150, Qt::AlignRight},
        {QStringLiteral("Name"), QStringLiteral("Nachname"), 2700},
        {QStringLiteral("DatumAnlage"), QStringLiteral("Rechungsdatum"), 1600},
        {QStringLiteral("Faelligkeit"), QStringLiteral("Fälligkeit"), 1250},
        {QStringLiteral("Gesamtbetrag"), QStringLiteral("Brutto"), 1350, Qt::AlignRight},
        {QStringLiteral("Netto"), QStringLiteral("Netto"), 1350, Qt::AlignRight},
        {QStringLiteral("GedrucktJN"), QStringLiteral("Gedruckt"), 1050, Qt::AlignHCenter},
        {QStringLiteral("GebuchtJN"), QStringLiteral("Gebucht"), 1000, Qt::AlignHCenter},
        {QStringLiteral("Buchungsdatum"), QStringLiteral("Buchungsdatum"), 1600},
        {QStringLiteral("GutschriftJN"), QStringLiteral("Gutschrift"), 1100, Qt::AlignHCenter},
        {QStringLiteral("Status"), QStringLiteral("Status"), 1700},
    };
    return spalten;
}

// Flag columns show "X" for a set flag and stay empty otherwise.
QString Kreuz(bool gesetzt) {
    return gesetzt ? QStringLiteral("X") : QString();
}

// An invalid date, such as the posting date of an invoice not yet posted, shows as an empty cell.
QString Datum(const QDate& datum) {
    return datum.isValid() ? datum.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

// A credit note's amounts show negative, as they count.
QString Betrag(const Rechnungslistenzeile& z, Geld betrag) {
    // Only the shown text is negated; the stored row keeps its amount.
    return (z.gutschrift ? -betrag : betrag).zahl();
}

// A line of the list that formats its texts when the view asks for them: a year has thousands
// of invoices, of which the list shows a screenful.
class Rechnungszeile : public QTreeWidgetItem {
public:
    // The row is copied into the item, and index is its position in m_zeilen.
    Rechnungszeile(const Rechnungslistenzeile& z, int index)
        : QTreeWidgetItem(UserType), m_z(z), m_index(index) {}

    // Every role is answered from m_z on demand, so the item stores no texts; any role not handled
    // here comes from the base item.
    QVariant data(int spalte, int rolle) const override {
        switch (rolle) {
        case Qt::DisplayRole:
            return spaltentext(spalte);
        case Qt::TextAlignmentRole:
            // A column outside Spalten() gets no alignment instead of an out-of-range lookup.
            return spalte >= 0 && spalte < Spalten().size()
                       ? QVariant(int(Spalten()[spalte].ausrichtung | Qt::AlignVCenter))
                       : QVariant();
        // This returns the index for any column, so callers may ask with any column number.
        case ZeilenIndex:
            return m_index;
        case Qt::FontRole:
            if (m_z.storniert) {
                // The struck-through font starts from the tree's font so its size matches the
                // other rows; an item not yet in a tree uses the default font.
                QFont schrift = treeWidget() ? treeWidget()->font() : QFont();
                schrift.setStrikeOut(true);
                return schrift;
            }
            break;
        case Qt::ForegroundRole:
            if (m_z.storniert)
                return QBrush(Qt::darkGray);
            break;
        case Qt::ToolTipRole:
            if (m_z.storniert)
                return QStringLiteral("Storniert – zählt nicht in den Summen");
            break;
        }
        // The cases that break land here, so a row that is not cancelled keeps the default font,
        // colour and no tooltip.
        return QTreeWidgetItem::data(spalte, rolle);
    }

    QString spaltentext(int spalte) const {
        switch (spalte) {
        case Rechnungsnr:
            return QString::number(m_z.nummer);
        case KundenNr:
            // An invalid customer number shows as an empty cell.
            return m_z.kundenNr.isValid() ? m_z.kundenNr.toString() : QString();
        case Nachname:
            return m_z.name;
        case Rechnungsdatum:
            return Datum(m_z.datum);
        case Faelligkeit:
            return Datum(m_z.faellig);
        case Brutto:
            return Betrag(m_z, m_z.brutto);
        case Netto:
            return Betrag(m_z, m_z.netto);
        case Gedruckt:
            return Kreuz(m_z.gedruckt);
        case Gebucht:
            return Kreuz(m_z.gebucht);
        case Buchungsdatum:
            return Datum(m_z.buchungsdatum);
        case Gutschrift:
            return Kreuz(m_z.gutschrift);
        case Status:
            return m_z.status;
        }
        // A column outside the enum gets an empty text.
        return QString();
    }

private:
    Rechnungslistenzeile m_z;
    int m_index;
};

// This adds a caption and a framed value label to the row and returns the value label for later
// setText calls. The minimum width is measured on "-999.999.999,00" so a large negative total fits
// without the row shifting, and the text can be selected to copy it.
QLabel* Summenfeld(const char* name, const QString& text, QWidget* eltern, QHBoxLayout* zeile) {
    auto* beschriftung = new QLabel(text, eltern);
    auto* feld = new QLabel(QStringLiteral("0,00"), eltern);
    feld->setObjectName(QString::fromLatin1(name));
    feld->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    feld->setFrameShape(QFrame::StyledPanel);
    feld->setMinimumWidth(feld->fontMetrics().horizontalAdvance(QStringLiteral("-999.999.999,00")));
    feld->setTextInteractionFlags(Qt::TextSelectableByMouse);
    zeile->addWidget(beschriftung);
    zeile->addWidget(feld);
    zeile->addSpacing(16);
    return feld;
}

} // namespace

frmRechnungsberichtNachdruck::frmRechnungsberichtNachdruck(QWidget* parent) : Kindfenster(parent) {
    setObjectName(QStringLiteral("frmRechnungsberichtNachdruck"));
    setWindowTitle(QStringLiteral("Rechnung - Nachdruck"));

    auto* auswahl = new QGroupBox(QStringLiteral("Auswahl"), this);
    cmbJahr = new QComboBox(auswahl);
    cmbJahr->setObjectName(QStringLiteral("cmbJahr"));
    cmbJahr->setToolTip(QStringLiteral("Wählen Sie das Jahr aus"));
    cmbMonat = new QComboBox(auswahl);
    cmbMonat->setObjectName(QStringLiteral("cmbMonat"));
    cmbMonat->setToolTip(QStringLiteral("Ohne Monat werden alle Rechnungen des Jahres angezeigt"));
    cmbMonat->setMinimumContentsLength(10);
    auto* zeile = new QHBoxLayout(auswahl);
    for (const auto& [text, feld] :
         {std::pair{QStringLiteral("Jahr"), cmbJahr}, {QStringLiteral("Monat"), cmbMonat}}) {
        auto* label = new QLabel(text, auswahl);
        label->setBuddy(feld);
        zeile->addWidget(label);
        zeile->addWidget(feld);
    }

    auto* art = new QGroupBox(QStringLiteral("Ausgabe"), this);
    optKopie[0] = new QRadioButton(QStringLiteral("Kopie"), art);
    optKopie[0]->setToolTip(QStringLiteral("Arbeitsbericht als Kopie öffnen ..."));
    optKopie[1] = new QRadioButton(QStringLiteral("Original"), art);
    optKopie[1]->setToolTip(QStringLiteral("Rechnungen als Original öffnen ..."));
    auto* optionen = new QHBoxLayout(art);
    for (int i = 0; i < 2; ++i) {
        optKopie[i]->setObjectName(QStringLiteral("optKopie(%1)").arg(i));
        optionen->addWidget(optKopie[i]);
    }
    // Original is the default; Ausgeben passes whether "Kopie" is checked as the copy flag.
    optKopie[1]->setChecked(true);

    m_funktion = new Funktionsauswahl(this);
    m_funktion->liste()->setToolTip(QStringLiteral("Wählen Sie eine Funktionsbeschreibung aus"));
    m_funktion->knopf()->setToolTip(
        QStringLiteral("Klicken Sie, um die ausgewählte Funktion zu starten"));
    m_funktion->setzeFunktionen({QStringLiteral("Vorschau"), QStringLiteral("Drucken"),
                                 QStringLiteral("Buchen"), QStringLiteral("Stornieren"),
                                 QStringLiteral("Verlauf anzeigen")});
    // Each handler is bound by the same name that setzeFunktionen listed above.
    m_funktion->aktion(QStringLiteral("Vorschau"), [this] { Ausgeben(false); });
    m_funktion->aktion(QStringLiteral("Drucken"), [this] { Ausgeben(true); });
    m_funktion->aktion(QStringLiteral("Buchen"), [this] { Buchen(); });
    m_funktion->aktion(QStringLiteral("Stornieren"), [this] { Stornieren(); });
    m_funktion->aktion(QStringLiteral("Verlauf anzeigen"), [this] { VerlaufAnzeigen(); });

    lvTable = new QTreeWidget(this);
    lvTable->setObjectName(QStringLiteral("lvTable"));
    ListenansichtEinrichten(lvTable, Spalten());
    // Several lines may be marked to add up their net amounts.
    lvTable->setSelectionMode(QAbstractItemView::ExtendedSelection);

    auto* summen = new QHBoxLayout;
    lblBrutto = Summenfeld("lblBrutto", QStringLiteral("Brutto:"), this, summen);
    lblNetto = Summenfeld("lblNetto", QStringLiteral("Netto:"), this, summen);
    lblMwSt = Summenfeld("lblMwSt", QStringLiteral("MwSt:"), this, summen);
    summen->addStretch(1);
    lblMarkiert = Summenfeld("lblMarkiert", QStringLiteral("Markiert:"), this, summen);

    // A popup over the list: a click anywhere else or Escape closes it without posting.
    sevM = new QCalendarWidget(this);
    sevM->setObjectName(QStringLiteral("sevM"));
    // As a Qt::Popup the calendar is a top-level window, so KalenderZeigen places it with global
    // coordinates.
    sevM->setWindowFlags(Qt::Popup);
    sevM->setLocale(QLocale(QLocale::German, QLocale::Germany));
    sevM->setFirstDayOfWeek(Qt::Monday);
    sevM->setVerticalHeaderFormat(QCalendarWidget::ISOWeekNumbers);
    sevM->setToolTip(QStringLiteral("Wählen Sie das Buchungsdatum der Rechnung"));
    sevM->hide();

    auto* befehle = new QHBoxLayout;
    befehle->addWidget(auswahl);
    befehle->addWidget(art);
    befehle->addWidget(m_funktion, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(befehle);
    layout->addWidget(lvTable, 1);
    layout->addLayout(summen);

    workreports::JahreAnzeigen(cmbJahr);
    cmbMonat->addItem(QString()); // no month: the whole year
    workreports::MonateAnzeigen(cmbMonat);
    // Each change of year or month runs as a named command, with the name built from the combo box
    // plus "_Click", and reloads the list. These connections are made after both lists are filled,
    // so filling them does not trigger a reload.
    for (QComboBox* liste : {cmbJahr, cmbMonat})
        BefehlVerbinden(liste, &QComboBox::currentIndexChanged, this,
                        Befehlsname(liste) + QStringLiteral("_Click"), [this] { Aktualisieren(); });
    connect(lvTable, &QTreeWidget::itemSelectionChanged, this,
            &frmRechnungsberichtNachdruck::MarkierteZeigen);
    // Pressed, not clicked: the release that ends a double click reports a click as well.
    connect(lvTable, &QTreeWidget::itemPressed, sevM, &QWidget::hide);
    connect(lvTable, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* zeile) { KalenderZeigen(zeile); });
    // A click chooses a date as Enter or a double click does; the handler runs once.
    for (auto signal : {&QCalendarWidget::clicked, &QCalendarWidget::activated})
        connect(sevM, signal, this, [this](const QDate& datum) {
            // The calendar choice runs as a named command like the other commands of the window.
            BefehlAusfuehren(QStringLiteral("frmRechnungsberichtNachdruck.sevM_Click"),
                             [&] { KalenderGewaehlt(datum); });
        });
}

QSize frmRechnungsberichtNachdruck::sizeHint() const {
    // Every column of the list side by side (with the scroll bar and the margins), about
    // twenty lines.
    int breite = 0;
    for (const Listenspalte& spalte : Spalten())
        breite += spalte.breiteTwips;
    // With the shown widths the columns add up to 17150 twips, plus 900 gives 18050 twips of
    // width; the height is 8000 twips.
    return {TwipsZuPixel(breite + 900, this), TwipsZuPixel(8000, this)};
}

// The mode is ignored; every call only reloads.
void frmRechnungsberichtNachdruck::Aufruf(const QString&) {
    Aktualisieren();
}

void frmRechnungsberichtNachdruck::Aktualisieren() {
    // With no year to choose there is nothing to read, and the current list stays.
    if (cmbJahr->currentText().isEmpty())
        return;
    Wartecursor warten;
    // The popup is hidden because the row index it holds refers to the rows about to be replaced.
    // KalenderGewaehlt acts only while the popup is visible.
    sevM->hide();
    lvTable->clear();
    m_zeilen.clear();
    // This shows zero totals while the new rows are read, so old totals never stand beside a
    // cleared list.
    SummenZeigen();
    m_zeilen = RechnungsuebersichtLesen(cmbJahr->currentText().toInt(),
                                        workreports::MonatNummer(cmbMonat->currentText()));
    ListeFuellen();
}

void frmRechnungsberichtNachdruck::ListeFuellen() {
    // The lines are made first and added in one step: far cheaper for thousands of lines.
    QList<QTreeWidgetItem*> zeilen;
    zeilen.reserve(m_zeilen.size());
    for (int i = 0; i < m_zeilen.size(); ++i)
        zeilen.append(new Rechnungszeile(m_zeilen[i], i));
    // The items are appended in the order of m_zeilen, so top-level item i is row i.
    // NeuLadenUndWaehlen relies on this.
    lvTable->addTopLevelItems(zeilen);
    SummenZeigen();
}

void frmRechnungsberichtNachdruck::SummenZeigen() {
    // The grand totals are taken over m_zeilen, not the items, and the VAT total is derived by the
    // sum object.
    Uebersichtssumme summe;
    for (const Rechnungslistenzeile& z : std::as_const(m_zeilen))
        summe.hinzufuegen(z);
    lblBrutto->setText(summe.brutto.zahl());
    lblNetto->setText(summe.netto.zahl());
    lblMwSt->setText(summe.mwst().zahl());
    // The marked total depends on m_zeilen as well, so it is refreshed together with the other
    // totals.
    MarkierteZeigen();
}

void frmRechnungsberichtNachdruck::MarkierteZeigen() {
    Uebersichtssumme summe;
    for (const QTreeWidgetItem* zeile : lvTable->selectedItems())
        summe.hinzufuegen(m_zeilen.at(zeile->data(Rechnungsnr, ZeilenIndex).toInt()));
    lblMarkiert->setText(summe.netto.zahl());
}

const Rechnungslistenzeile* frmRechnungsberichtNachdruck::GewaehlteRechnung() const {
    const QList<QTreeWidgetItem*> gewaehlt = lvTable->selectedItems();
    // The returned pointer points into m_zeilen and is valid only until the next Aktualisieren.
    if (gewaehlt.size() == 1)
        return &m_zeilen.at(gewaehlt.first()->data(Rechnungsnr, ZeilenIndex).toInt());
    Meldung(gewaehlt.isEmpty()
                ? QStringLiteral("Bitte wählen Sie zuerst eine Rechnung in der Liste aus.")
                : QStringLiteral("Bitte wählen Sie für diese Funktion genau eine Rechnung aus."),
            Symbol::Warnung);
    return nullptr;
}

// The search is linear over number and year; if the invoice is not among the reloaded rows, no
// line is chosen.
void frmRechnungsberichtNachdruck::NeuLadenUndWaehlen(int nummer, int jahr) {
    Aktualisieren();
    for (int i = 0; i < m_zeilen.size(); ++i) {
        if (m_zeilen[i].nummer == nummer && m_zeilen[i].jahr == jahr) {
            QTreeWidgetItem* zeile = lvTable->topLevelItem(i);
            // In extended selection this also marks the line, which updates the marked total.
            lvTable->setCurrentItem(zeile);
            lvTable->scrollToItem(zeile);
            return;
        }
    }
}

void frmRechnungsberichtNachdruck::Ausgeben(bool drucken) {
    const Rechnungslistenzeile* gewaehlt = GewaehlteRechnung();
    if (!gewaehlt)
        return;
    // The row is copied because NeuLadenUndWaehlen clears m_zeilen, which gewaehlt points into.
    const Rechnungslistenzeile z = *gewaehlt;
    const QString bericht =
        z.gutschrift ? QStringLiteral("rptGutschrift") : QStringLiteral("rptRechnung");
    // A failed output or a preview ends here, and only a successful print changes the invoice.
    if (!RechnungAusgeben(bericht, z.nummer, z.jahr, drucken, optKopie[0]->isChecked()) || !drucken)
        return;
    // As the editor's print: an invoice printed for the first time becomes printed and its
    // work reports invoiced; a posted or cancelled one keeps its status.
    RechnungGedrucktSetzen(z.nummer, z.jahr, BezogeneArbeitsberichte(z.nummer, z.jahr));
    NeuLadenUndWaehlen(z.nummer, z.jahr);
}

void frmRechnungsberichtNachdruck::Buchen() {
    const Rechnungslistenzeile* gewaehlt = GewaehlteRechnung();
    if (!gewaehlt)
        return;
    // The number and year are copied for the same reason: the reload below frees the row.
    const Rechnungskennung kennung{gewaehlt->jahr, gewaehlt->nummer};
    QString fehler;
    // The list is reloaded whether or not posting worked, so it shows the stored state. The error
    // text is shown after that.
    const bool gebucht = RechnungBuchen(kennung.text(), QDate::currentDate(), &fehler);
    NeuLadenUndWaehlen(kennung.nummer, kennung.jahr);
    if (!gebucht)
        Meldung(fehler, Symbol::Warnung);
}

void frmRechnungsberichtNachdruck::Stornieren() {
    const Rechnungslistenzeile* gewaehlt = GewaehlteRechnung();
    if (!gewaehlt)
        return;
    const Rechnungskennung kennung{gewaehlt->jahr, gewaehlt->nummer};
    if (!Frage(
            QStringLiteral("Soll die Rechnung %1 wirklich storniert werden?").arg(kennung.text()),
            true))
        return;
    const std::optional<QString> grund =
        Eingabe(QStringLiteral("Bitte geben Sie den Grund der Stornierung ein:"));
    // An empty optional, meaning the input dialog was not confirmed, ends without a message.
    if (!grund)
        return;
    // A reason of only spaces counts as none, and the invoice is not cancelled.
    if (grund->trimmed().isEmpty()) {
        Meldung(
            QStringLiteral("Ohne Grund wird die Rechnung %1 nicht storniert.").arg(kennung.text()),
            Symbol::Information);
        return;
    }
    QString fehler;
    // Cancelling uses today's date and the reason as typed. The list is reloaded before any error
    // is shown.
    const bool storniert = RechnungStorno(kennung.text(), QDate::currentDate(), *grund, &fehler);
    NeuLadenUndWaehlen(kennung.nummer, kennung.jahr);
    if (!storniert)
        Meldung(fehler, Symbol::Warnung);
}

void frmRechnungsberichtNachdruck::VerlaufAnzeigen() {
    const Rechnungslistenzeile* gewaehlt = GewaehlteRechnung();
    if (!gewaehlt)
        return;
    const Rechnungskennung kennung{gewaehlt->jahr, gewaehlt->nummer};
    // An empty history text gets its own message instead of an empty history box.
    const QString verlauf = VerlaufText(RechnungsVerlauf(kennung.nummer, kennung.jahr));
    Meldung(verlauf.isEmpty()
                ? QStringLiteral("Für die Rechnung %1 ist noch kein Schritt aufgezeichnet.")
                      .arg(kennung.text())
                : QStringLiteral("Verlauf der Rechnung %1:\n\n%2").arg(kennung.text(), verlauf),
            Symbol::Information, QStringLiteral("Verlauf der Rechnung %1").arg(kennung.text()));
}

void frmRechnungsberichtNachdruck::KalenderZeigen(QTreeWidgetItem* zeile) {
    if (!zeile)
        return;
    lvTable->setCurrentItem(zeile);
    // The row index is kept so KalenderGewaehlt knows which invoice to post.
    m_kalenderZeile = zeile->data(Rechnungsnr, ZeilenIndex).toInt();
    const Rechnungslistenzeile& z = m_zeilen.at(m_kalenderZeile);
    // The calendar opens on the stored posting date, or on today when the invoice has none.
    sevM->setSelectedDate(z.buchungsdatum.isValid() ? z.buchungsdatum : QDate::currentDate());
    // Over the row's "Buchungsdatum" cell, kept inside the window.
    const QRect zelle = lvTable->visualItemRect(zeile);
    // The top-left of the row's Buchungsdatum cell is mapped from viewport coordinates to window
    // coordinates.
    const QPoint ecke = lvTable->viewport()->mapTo(
        this, QPoint(lvTable->columnViewportPosition(Buchungsdatum), zelle.top()));
    const QSize groesse = sevM->sizeHint();
    sevM->resize(groesse);
    // Each coordinate is clamped so the popup stays inside the window. For example, with a window
    // 800 wide, a popup 300 wide and a cell at x 650, x becomes 500. If the window is narrower
    // than the popup, qMax keeps the bound at 0 and x becomes 0.
    sevM->move(mapToGlobal(QPoint(qBound(0, ecke.x(), qMax(0, width() - groesse.width())),
                                  qBound(0, ecke.y(), qMax(0, height() - groesse.height())))));
    sevM->show();
    // The focus lets the keyboard, Enter and Escape, work in the calendar at once.
    sevM->setFocus();
}

void frmRechnungsberichtNachdruck::KalenderGewaehlt(const QDate& datum) {
    // Both clicked and activated can arrive for one choice. The first one hides the popup and
    // resets the index, so the second one returns here.
    if (!sevM->isVisible() || m_kalenderZeile < 0 || m_kalenderZeile >= m_zeilen.size())
        return;
    sevM->hide();
    const Rechnungslistenzeile& z = m_zeilen.at(m_kalenderZeile);
    const Rechnungskennung kennung{z.jahr, z.nummer};
    // The index is reset before the question, so nothing arriving during the dialog can post
    // again.
    m_kalenderZeile = -1;
    if (!Frage(QStringLiteral("Rechnung Buchen?")))
        return;
    QString fehler;
    // The invoice is posted on the date chosen in the calendar, not on today.
    const bool gebucht = RechnungBuchen(kennung.text(), datum, &fehler);
    NeuLadenUndWaehlen(kennung.nummer, kennung.jahr);
    if (!gebucht)
        Meldung(fehler, Symbol::Warnung);
}

} // namespace kalvento::invoicing
