/*
 * Edits the single company address record: salutation, sector, address, contact, bank and tax
 * data, remarks and a logo file. Text fields live in the map txt under fixed indices, and the
 * table Textspalten ties each index to its column and label, so the layout, Laden and Speichern
 * all walk the same list. Laden reads the first row of qryAdressenAnzeigen and then records the
 * state as unchanged. Speichern validates IBAN, country and BIC, writes the first row of Adressen
 * or adds one, and records the state again. The sector list is rebuilt from Branchen at load time
 * and whenever Aenderungsmelder reports that table as changed.
 */
#include "frmfirmeninfo.h"

#include "aenderungsmelder.h"
#include "befehlsgrenze.h"
#include "database.h"
#include "fokusauswahl.h"
#include "iban.h"
#include "kundenfunktionen.h"
#include "logbuch.h"
#include "meldungsdienst.h"
#include "modfunktionen.h"
#include "statuszeile.h"
#include "wartecursor.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace kalvento::data;
using namespace kalvento::shell;

namespace kalvento::masterdata {

namespace {

// One text field: its key in txt, the column it is read from and written to, and the label used
// when it is laid out in the right column.
struct Textspalte {
    int index;
    const char* spalte;
    const char* beschriftung;
};

// The text fields and their columns; 4 and 5 are the postcode and town lists.
const Textspalte Textspalten[] = {
    {1, "Name", "Name"},
    {2, "Strasse", "Strasse"},
    {3, "Region", "Region"},
    {6, "Ortsteil", "Ortsteil"},
    {7, "Postfach", "Postfach"},
    {8, "Telefon", "Telefon"},
    {9, "Telefax", "Telefax"},
    {10, "EMail", "EMail"},
    {11, "Internet", "Internet"},
    {12, "Bank", "Bank"},
    {13, "Blz", "BLZ"},
    {14, "Konto", "Konto"},
    {15, "UStNr", "Umsatzsteuer-Nr."},
    {16, "Steuernummer", "Steuernummer"},
    {17, "IBAN", "IBAN"},
    {18, "BIC", "BIC"},
    {19, "Steuerbefreiung", "Hinweis ohne MwSt"},
    {20, "Ansprechpartner", "Ansprechpartner"},
    {21, "ElektronischeAdresse", "E-Rechnungs-Adresse"},
    {22, "Land", "Land"},
};

// The fixed salutations; Laden refills the list from these each time and selects "Firma" until a
// stored value replaces it.
const char* const Anreden[] = {"Herr", "Frau", "Eheleute", "Gesellschaft", "Firma"};

// Laden prefills the Internet field with this value. It stays only when no record is read, because
// a stored record overwrites every Textspalten field, even with an empty value.
const char* const InternetVorgabe = "http://";

} // namespace

// The filter string for the logo dialog, in the ";;"-separated form: a group with all image types,
// one group per kind and a catch-all.
QString frmFirmenInfo::LogoFilter() {
    return QStringLiteral("Bilder (*.bmp *.dib *.gif *.jpg *.jpeg *.png *.ico *.cur *.svg *.wmf "
                          "*.emf);;Bitmaps (*.bmp);;Gif (*.gif *.dib);;Metafile (*.wmf *.emf);;"
                          "Jpg-Dateien (*.jpg *.jpeg);;Png-Dateien (*.png);;Symbole (*.ico *.cur);;"
                          "Alle Dateien (*)");
}

// The chosen entry is found again by its stored sector number rather than its name, so a renamed
// sector stays selected. If the sector is gone, findData gives -1 and qMax turns that into the
// empty first entry. The QSignalBlocker keeps clear and addItem from emitting index-change signals
// during the rebuild.
void frmFirmenInfo::BranchenLaden() {
    const QVariant gewaehlt = cmbBranche->currentData(); // the sector's number
    Database db = OpenDatabase();
    Recordset rs = db.OpenRecordset(
        QStringLiteral("SELECT BranchenID, Bezeichnung FROM Branchen ORDER BY Bezeichnung"),
        dbOpenSnapshot);
    const QSignalBlocker sperre(cmbBranche);
    cmbBranche->clear();
    // The empty entry carries no data, so while it is chosen currentData is invalid and a later
    // refill selects index 0 again.
    cmbBranche->addItem(QString()); // no sector chosen
    for (; !rs.Eof(); rs.MoveNext())
        cmbBranche->addItem(rs.Fields(1).toString(), rs.Fields(0));
    cmbBranche->setCurrentIndex(gewaehlt.isValid() ? qMax(0, cmbBranche->findData(gewaehlt)) : 0);
}

// Every field is reachable through txt under its index, and the callers in this file ignore the
// returned pointer. The minimum width is 44 average characters of the field's font.
QLineEdit* frmFirmenInfo::Textfeld(int index, const QString& tooltip) {
    auto* feld = new QLineEdit(this);
    feld->setObjectName(QStringLiteral("txt(%1)").arg(index));
    feld->setToolTip(tooltip);
    feld->setMinimumWidth(feld->fontMetrics().averageCharWidth() * 44);
    txt.insert(index, feld);
    return feld;
}

// Builds all widgets first, then the layouts, then the command connections, and calls Laden only
// at the end, because Laden fills widgets that must already exist.
frmFirmenInfo::frmFirmenInfo(QWidget* parent) : Kindfenster(parent) {
    setWindowTitle(QStringLiteral("Firmenstamm"));

    m_register = new QTabWidget(this);
    m_register->setObjectName(QStringLiteral("SSTab1"));
    auto* seite = new QWidget(m_register);
    m_register->addTab(seite, QStringLiteral("Stammdaten"));

    cmbAnrede = new QComboBox(seite);
    cmbAnrede->setObjectName(QStringLiteral("cmbAnrede"));
    Textfeld(1, QStringLiteral("Geben Sie Ihren Namen ein"));
    Textfeld(2);
    Textfeld(3, QStringLiteral("Zu welcher Region gehören Sie? (NRW)"));
    for (int i : {6, 7, 8, 9, 10, 11, 12, 13, 14})
        Textfeld(i);
    Textfeld(15, QStringLiteral("Ihre Umsatzsteuer-Identifikationsnummer (DE…); sie steht auf "
                                "jeder Rechnung"));
    Textfeld(16, QStringLiteral("Ihre Steuernummer beim Finanzamt; sie steht auf der Rechnung, "
                                "wenn keine Umsatzsteuer-Nr. angegeben ist"));
    Textfeld(17, QStringLiteral("Die IBAN Ihres Kontos; sie wird auf den Rechnungen gedruckt"));
    Textfeld(18, QStringLiteral("Der BIC Ihrer Bank (8 oder 11 Zeichen)"));
    Textfeld(19, QStringLiteral("Dieser Satz steht auf Rechnungen ohne Mehrwertsteuer"));
    Textfeld(20, QStringLiteral("Ihr Ansprechpartner für Rückfragen zu Rechnungen; er steht in "
                                "jeder E-Rechnung"));
    Textfeld(21, QStringLiteral("Die Adresse, an die Kunden auf E-Rechnungen antworten: eine "
                                "E-Mail-Adresse, oder \"0204:\" und eine Kennung"));
    Textfeld(22, QStringLiteral("Ländercode nach ISO 3166 (z. B. DE)"));
    // The country is a two-letter code; AngabenPruefen still checks that both characters are
    // letters.
    txt[22]->setMaxLength(2);

    cmbPLZ = new QComboBox(seite);
    cmbPLZ->setObjectName(QStringLiteral("cmbPLZ"));
    cmbPLZ->setEditable(true);
    // Typed postcodes and towns are not added to the lists; the text stays in the edit line, and
    // Speichern saves it from currentText.
    cmbPLZ->setInsertPolicy(QComboBox::NoInsert);
    cmbPLZ->setToolTip(QStringLiteral("Geben Sie Ihre Postleitzahl ein"));
    cmbPLZ->setMinimumContentsLength(7);
    cmbORT = new QComboBox(seite);
    cmbORT->setObjectName(QStringLiteral("cmbORT"));
    cmbORT->setEditable(true);
    cmbORT->setInsertPolicy(QComboBox::NoInsert);
    cmbORT->setToolTip(QStringLiteral("Geben Sie Ihren Wohnort an."));
    cmdEinlesen = new QPushButton(QStringLiteral("&Einlesen"), seite);
    cmdEinlesen->setObjectName(QStringLiteral("cmdEinlesen"));
    cmdEinlesen->setToolTip(QStringLiteral("Liest Postleitzahl und Ort neu ein."));
    cmdEinlesen->setAutoDefault(false);
    cmbBranche = new QComboBox(seite);
    cmbBranche->setObjectName(QStringLiteral("cmbBranche"));
    // The chosen sector is shown whole: the window is as wide as the longest name needs.
    cmbBranche->setSizeAdjustPolicy(QComboBox::AdjustToContents);

    txtBemerkung = new QPlainTextEdit(seite);
    txtBemerkung->setObjectName(QStringLiteral("txtBemerkung"));
    txtBemerkung->setToolTip(QStringLiteral("Geben Sie allgemeine Bemerkungen ein"));
    txtBemerkung->setTabChangesFocus(true);

    PicLogo = new QLabel(seite);
    PicLogo->setObjectName(QStringLiteral("PicLogo"));
    PicLogo->setScaledContents(true); // the picture is shown stretched
    PicLogo->setFrameShape(QFrame::StyledPanel);
    // The logo frame has a fixed size of 2400 by 1500 twips, converted to pixels for this window.
    PicLogo->setFixedSize(TwipsZuPixel(2400, this), TwipsZuPixel(1500, this));
    lblLogo = new QLabel(seite);
    lblLogo->setObjectName(QStringLiteral("lblLogo"));
    lblLogo->setWordWrap(true);
    lblLogo->setTextInteractionFlags(Qt::TextSelectableByMouse);
    cmdDurchsuchen = new QPushButton(QStringLiteral("&Durchsuchen"), seite);
    cmdDurchsuchen->setObjectName(QStringLiteral("cmdDurchsuchen"));
    cmdDurchsuchen->setToolTip(QStringLiteral("Logo-Datei auswählen"));
    cmdDurchsuchen->setAutoDefault(false);
    cmdSpeichern = new QPushButton(QStringLiteral("&Speichern"), this);
    cmdSpeichern->setObjectName(QStringLiteral("cmdSpeichern"));
    cmdSpeichern->setToolTip(QStringLiteral("Firmenstammdaten speichern"));
    cmdSpeichern->setAutoDefault(false);

    // Left: address; right: communication, bank and tax.
    auto* raster = new QGridLayout;
    // Columns 1 and 4 hold the fields and share any extra width; column 2 is a gap of three
    // average characters between the two halves.
    raster->setColumnStretch(1, 1);
    raster->setColumnStretch(4, 1);
    raster->setColumnMinimumWidth(2, fontMetrics().averageCharWidth() * 3);
    // Adds a label and its field, making the label the field's buddy so that its mnemonic focuses
    // the field. With zusatz, the field and the extra widget share one cell, and the field takes
    // all the stretch.
    auto zeile = [&](int reihe, int spalte, const QString& text, QWidget* feld,
                     QWidget* zusatz = nullptr) {
        auto* label = new QLabel(text, seite);
        label->setBuddy(feld);
        raster->addWidget(label, reihe, spalte);
        if (!zusatz) {
            raster->addWidget(feld, reihe, spalte + 1);
            return;
        }
        auto* paar = new QHBoxLayout;
        paar->addWidget(feld, 1);
        paar->addWidget(zusatz);
        raster->addLayout(paar, reihe, spalte + 1);
    };
    zeile(0, 0, QStringLiteral("Anrede"), cmbAnrede);
    zeile(1, 0, QStringLiteral("Name"), txt[1]);
    zeile(2, 0, QStringLiteral("Strasse"), txt[2]);
    zeile(3, 0, QStringLiteral("Region"), txt[3]);
    zeile(4, 0, QStringLiteral("PLZ"), cmbPLZ, cmdEinlesen);
    zeile(5, 0, QStringLiteral("Ort"), cmbORT);
    zeile(6, 0, QStringLiteral("Ortsteil"), txt[6]);
    zeile(7, 0, QStringLiteral("Postfach"), txt[7]);
    zeile(8, 0, QStringLiteral("Branche"), cmbBranche);
    // The right half takes every Textspalten entry from index 8 on, in table order, one row each:
    // Telefon at row 0 through Land at row 14. The lower indices are placed on the left by hand
    // above.
    int reihe = 0;
    for (const Textspalte& t : Textspalten) {
        if (t.index >= 8)
            zeile(reihe++, 3, QString::fromUtf8(t.beschriftung), txt[t.index]);
    }

    auto* bemerkungen = new QGroupBox(QStringLiteral("Bemerkungen"), seite);
    (new QVBoxLayout(bemerkungen))->addWidget(txtBemerkung);
    auto* logo = new QGroupBox(QStringLiteral("Logo"), seite);
    auto* logoRaster = new QGridLayout(logo);
    // The picture spans the four rows of the logo box; row 2 stretches, which pushes the button to
    // the bottom.
    logoRaster->addWidget(PicLogo, 0, 0, 4, 1, Qt::AlignTop);
    logoRaster->addWidget(new QLabel(QStringLiteral("Datei und Pfadangabe"), logo), 0, 1);
    logoRaster->addWidget(lblLogo, 1, 1, Qt::AlignTop);
    logoRaster->setRowStretch(2, 1);
    logoRaster->addWidget(cmdDurchsuchen, 3, 1, Qt::AlignLeft | Qt::AlignBottom);
    logoRaster->setColumnStretch(1, 1);
    lblLogo->setMinimumWidth(fontMetrics().averageCharWidth() * 28);

    auto* unten = new QHBoxLayout;
    unten->addWidget(bemerkungen, 1);
    unten->addWidget(logo, 1);

    auto* seitenLayout = new QVBoxLayout(seite);
    seitenLayout->addLayout(raster);
    seitenLayout->addLayout(unten, 1);

    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    knoepfe->addWidget(cmdSpeichern);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_register, 1);
    layout->addLayout(knoepfe);

    BefehlVerbinden(cmdEinlesen, &QPushButton::clicked, this,
                    QStringLiteral("frmFirmenInfo.Einlesen"), [this] { Einlesen(); });
    BefehlVerbinden(cmdDurchsuchen, &QPushButton::clicked, this,
                    QStringLiteral("frmFirmenInfo.Durchsuchen"), [this] { Durchsuchen(); });
    BefehlVerbinden(cmdSpeichern, &QPushButton::clicked, this,
                    QStringLiteral("frmFirmenInfo.Speichern"), [this] { Speichern(); });
    // Only choosing from a list looks the other value up; typing alone does not.
    BefehlVerbinden(cmbPLZ, &QComboBox::activated, this,
                    QStringLiteral("frmFirmenInfo.cmbPLZ_Click"), [this] {
                        const QString ort = FindeOrt(cmbPLZ->currentText());
                        cmbORT->setEditText(ort);
                    });
    BefehlVerbinden(cmbORT, &QComboBox::activated, this,
                    QStringLiteral("frmFirmenInfo.cmbORT_Click"), [this] {
                        const QString plz = FindePLZ(cmbORT->currentText());
                        cmbPLZ->setEditText(plz);
                    });

    // Change monitoring starts before Laden, and the StandMerken call at the end of Laden marks
    // the loaded values as the unchanged state.
    TextBeiFokusMarkieren(this);
    AenderungenUeberwachen(true);
    // Sectors added or renamed in their own window are offered at once.
    connect(&Aenderungsmelder::instanz(), &Aenderungsmelder::tabelleGeaendert, this,
            [this](const QString& tabelle) {
                if (tabelle != QLatin1String("Branchen"))
                    return;
                // A failing reload triggered by the notice is only logged, with no message box.
                try {
                    BranchenLaden();
                } catch (const DbError& fehler) {
                    FehlerProtokollieren(fehler, QStringLiteral("Fehler beim Lesen der Branchen."),
                                         QStringLiteral("frmFirmenInfo.BranchenLaden"));
                }
            });
    Laden();
}

void frmFirmenInfo::Laden() {
    // Defaults are set before reading so the window shows them when no record is stored.
    // AenderungenVerwerfen reuses this method and so restores them too.
    Wartecursor warten;
    cmbAnrede->clear();
    for (const char* anrede : Anreden)
        cmbAnrede->addItem(QString::fromUtf8(anrede));
    cmbAnrede->setCurrentText(QStringLiteral("Firma"));
    txt[11]->setText(QString::fromUtf8(InternetVorgabe));
    txt[19]->setText(StandardSteuerbefreiung());

    try {
        BranchenLaden();
    } catch (const DbError&) {
        // loading goes on without the sector list
    }

    try {
        Database db = OpenDatabase();
        // Only the first row of the query is used.
        Recordset rs = db.OpenRecordset(QStringLiteral("qryAdressenAnzeigen"), dbOpenSnapshot);
        if (!rs.Eof()) {
            auto text = [&rs](const char* spalte) {
                return rs.Fields(QString::fromUtf8(spalte)).toString();
            };
            // A salutation outside the fixed list is still shown as stored.
            const QString anrede = text("Anrede");
            // For example, a stored "Dr." is appended to the five fixed entries and selected,
            // while an empty salutation keeps "Firma".
            if (!anrede.isEmpty() && cmbAnrede->findText(anrede) < 0)
                cmbAnrede->addItem(anrede);
            if (!anrede.isEmpty())
                cmbAnrede->setCurrentText(anrede);
            // The sector is matched by the name the query delivers; a name not in the list selects
            // the empty entry.
            cmbBranche->setCurrentIndex(qMax(0, cmbBranche->findText(text("Bezeichnung"))));
            // Every Textspalten field is overwritten here, including the defaults for Internet and
            // tax exemption.
            for (const Textspalte& t : Textspalten) {
                txt[t.index]->setText(text(t.spalte));
                txt[t.index]->setCursorPosition(0); // a long text shows its beginning
            }
            // This replaces the raw IBAN that the loop has just set.
            txt[17]->setText(IbanGruppiert(text("IBAN"))); // read in groups of four
            cmbPLZ->setEditText(text("plz"));
            cmbORT->setEditText(text("Ort"));
            txtBemerkung->setPlainText(text("Bemerkungen"));
            lblLogo->setText(text("logo"));
            // The path is shown even when the file can no longer be read; the picture then stays
            // empty.
            LogoAnzeigen(lblLogo->text());
        }
    } catch (const DbError&) {
        // an unreadable record leaves the fields as they are
    }
    m_register->setCurrentIndex(0);
    // Both marks are taken last, after every field and the logo are filled, so the loaded values
    // count as unchanged.
    m_logoGespeichert = lblLogo->text();
    StandMerken();
    StatuszeileSetzen(QStringLiteral("Firmenstamm geladen..."));
}

// setAutoTransform applies the orientation stored in the image file. An empty path or an
// unreadable file gives a null image, which clears the picture.
void frmFirmenInfo::LogoAnzeigen(const QString& pfad) {
    QImageReader leser(pfad);
    leser.setAutoTransform(true);
    const QImage bild = pfad.isEmpty() ? QImage() : leser.read();
    PicLogo->setPixmap(bild.isNull() ? QPixmap() : QPixmap::fromImage(bild));
}

// True only while a picture is shown; a stored path whose file failed to load gives false.
bool frmFirmenInfo::logoGeladen() const {
    return !PicLogo->pixmap().isNull();
}

// Cancelling the dialog returns an empty path and leaves the path and picture unchanged. A new
// path differs from m_logoGespeichert, so AenderungenOffen then reports a change.
void frmFirmenInfo::Durchsuchen() {
    const QString pfad = DateiOeffnen(QStringLiteral("Logo auswählen"), QString(), LogoFilter());
    if (pfad.isEmpty())
        return;
    lblLogo->setText(pfad);
    LogoAnzeigen(pfad);
}

void frmFirmenInfo::Einlesen() {
    PLZOrt(cmbPLZ, cmbORT);
}

// The fields are checked in the order IBAN, country, BIC, and only the first failure is shown; an
// empty field passes each check. The country may be typed in either case. The BIC is compared
// after trimming and upper-casing and must be 6 letters, 2 letters or digits, and optionally 3
// more: 8 or 11 characters, so a 9-character entry fails. On failure the first tab is shown and
// the wrong field gets the focus with its text selected.
bool frmFirmenInfo::AngabenPruefen() {
    const QString iban = IbanNormalisieren(txt[17]->text());
    const QString bic = txt[18]->text().trimmed().toUpper();
    static const QRegularExpression bicForm(QStringLiteral("^[A-Z]{6}[A-Z0-9]{2}([A-Z0-9]{3})?$"));
    QLineEdit* falsch = nullptr;
    QString text;
    if (!iban.isEmpty() && !IbanGueltig(iban)) {
        falsch = txt[17];
        text = QStringLiteral("Die IBAN \"%1\" ist ungültig: Länge, Aufbau oder Prüfziffern "
                              "stimmen nicht.\nBitte prüfen Sie Ihre Eingabe.")
                   .arg(txt[17]->text().trimmed());
    } else if (const QString land = txt[22]->text().trimmed();
               !land.isEmpty() &&
               !QRegularExpression(QStringLiteral("^[A-Za-z]{2}$")).match(land).hasMatch()) {
        falsch = txt[22];
        text = QStringLiteral("Das Land \"%1\" ist kein zweistelliger Ländercode (z. B. DE).")
                   .arg(land);
    } else if (!bic.isEmpty() && !bicForm.match(bic).hasMatch()) {
        falsch = txt[18];
        text = QStringLiteral("Der BIC \"%1\" ist ungültig: er hat 8 oder 11 Buchstaben und "
                              "Ziffern.\nBitte prüfen Sie Ihre Eingabe.")
                   .arg(txt[18]->text().trimmed());
    }
    if (!falsch)
        return true;
    Meldung(text, Symbol::Fehler);
    m_register->setCurrentIndex(0);
    falsch->setFocus();
    falsch->selectAll();
    return false;
}

// Returns false without writing when a check fails or the database throws. The unchanged-state
// marks move only on success, so a failed save leaves the changes open.
bool frmFirmenInfo::Speichern() {
    if (!AngabenPruefen())
        return false;
    try {
        QVariant branchenID; // none chosen: empty
        // The sector number is looked up from the shown name through FindeBranchenID; the empty
        // entry writes an empty value.
        if (!cmbBranche->currentText().isEmpty())
            branchenID = FindeBranchenID(cmbBranche->currentText());
        Database db = OpenDatabase();
        Recordset rs = db.OpenRecordset(QStringLiteral("SELECT * FROM Adressen"), dbOpenDynaset);
        // The table is treated as one company row: an empty table gets a new row, otherwise the
        // first row is edited.
        if (rs.Eof())
            rs.AddNew();
        else
            rs.Edit();
        rs.SetField(QStringLiteral("Anrede"), cmbAnrede->currentText());
        rs.SetField(QStringLiteral("BranchenID"), branchenID);
        // The loop writes the raw text of every column, including IBAN, BIC and Land. The lines
        // below overwrite those three with their normalized forms, so they must stay after the
        // loop.
        for (const Textspalte& t : Textspalten)
            rs.SetField(QString::fromUtf8(t.spalte), txt[t.index]->text());
        // Kept without spaces and in capitals; printed in groups of four.
        rs.SetField(QStringLiteral("IBAN"), IbanNormalisieren(txt[17]->text()));
        rs.SetField(QStringLiteral("BIC"), txt[18]->text().trimmed().toUpper());
        const QString land = txt[22]->text().trimmed().toUpper();
        // For example, " at " is stored as "AT", and an empty field is stored as "DE".
        rs.SetField(QStringLiteral("Land"), land.isEmpty() ? QStringLiteral("DE") : land);
        rs.SetField(QStringLiteral("plz"), cmbPLZ->currentText());
        rs.SetField(QStringLiteral("Ort"), cmbORT->currentText());
        rs.SetField(QStringLiteral("Bemerkungen"), txtBemerkung->toPlainText());
        rs.SetField(QStringLiteral("logo"), lblLogo->text());
        rs.Update();
    } catch (const DbError& fehler) {
        // The error is logged and shown with its database text; the edits stay in the fields for
        // another try.
        FehlerProtokollieren(fehler, QStringLiteral("Fehler beim Speichern der Firmenstammdaten."),
                             QStringLiteral("frmFirmenInfo.cmdSpeichern_Click"));
        Meldung(QStringLiteral("Die Firmenstammdaten konnten nicht gespeichert werden.\n") +
                    fehler.text(),
                Symbol::Fehler);
        return false;
    }
    m_logoGespeichert = lblLogo->text();
    StandMerken();
    Meldung(QStringLiteral("Firmenstammdaten erfasst / geändert!"), Symbol::Information);
    return true;
}

bool frmFirmenInfo::AenderungenOffen() const {
    // The logo path lives in a label rather than an input field, so it is compared separately with
    // the path noted at the last load or save.
    return Kindfenster::AenderungenOffen() || lblLogo->text() != m_logoGespeichert;
}

void frmFirmenInfo::AenderungenSpeichern() {
    // Runs Speichern as a named command; the bool it returns is dropped here.
    BefehlAusfuehren(QStringLiteral("frmFirmenInfo.Speichern"), [this] { Speichern(); });
}

void frmFirmenInfo::AenderungenVerwerfen() {
    // Discarding reloads the stored record, and with it the defaults and the sector list.
    Laden();
}

} // namespace kalvento::masterdata
