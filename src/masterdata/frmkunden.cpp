/*
 * Maintains the customer file: the customers in Kunden, ordered by KundenNr, in one record set
 * that the fields show through KundeLesen. A two-step add or edit from Datensatzfenster calls
 * EingabePruefen, which checks the input and builds m_eingabe, then ZeileSpeichern, then
 * Gespeichert or SpeicherfehlerBehandeln. The postcode and town boxes look each other up when
 * left, and m_gezeigtePLZ and m_gezeigterOrt remember the last value handled so that a mere pass
 * through a box does nothing. The salutation and payment-term lists are refilled when
 * Aenderungsmelder reports a change to their tables; KundeUebernehmen moves to a customer given by
 * number, and AnredeUebernehmen sets a salutation from outside.
 */
#include "frmkunden.h"

#include "aenderungsmelder.h"
#include "befehlsgrenze.h"
#include "datensatznavigation.h"
#include "eingabepruefung.h"
#include "feldbau.h"
#include "fensterverwaltung.h"
#include "fokusauswahl.h"
#include "kundenfunktionen.h"
#include "listenfueller.h"
#include "logbuch.h"
#include "meldungsdienst.h"
#include "pflichtfelder.h"
#include "schreibfehler.h"
#include "sitzung.h"
#include "statuszeile.h"
#include "verwendung.h"
#include "wartecursor.h"
#include "zweischrittbefehl.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

using namespace kalvento::data;
using namespace kalvento::shell;

namespace kalvento::masterdata {

namespace {

const char* const Titel = "Kunden - Akte";

QComboBox* Auswahlliste(const char* name, bool editierbar, QWidget* eltern) {
    auto* liste = new QComboBox(eltern);
    liste->setObjectName(QString::fromUtf8(name));
    liste->setEditable(editierbar);
    liste->setInsertPolicy(QComboBox::NoInsert);
    return liste;
}

} // namespace

frmKunden::frmKunden(QWidget* parent)
    : Datensatzfenster(QString::fromUtf8(Titel), true, QStringLiteral("Kunden"), parent) {
    Wartecursor warten;

    // The tooltips follow the field order: 0 number, 1 name, 2 first name, 3 street, 4 phone, 5
    // fax. Index 4 is also the field the postcode lookup overwrites.
    static const char* const tipps[] = {"Kundennummer (1 bis 32767)",
                                        "Name des Kunden oder der Firma",
                                        "Vorname des Kunden",
                                        "Straße und Hausnummer",
                                        "Telefonnummer",
                                        "Faxnummer"};
    for (int i = 0; i < 6; ++i) {
        txtKunden[i] = new QLineEdit(this);
        txtKunden[i]->setObjectName(QStringLiteral("txtKunden(%1)").arg(i));
        txtKunden[i]->setToolTip(QString::fromUtf8(tipps[i]));
    }
    // The number field takes at most 6 characters; the range 1 to 32767 itself is checked only in
    // EingabePruefen.
    txtKunden[0]->setAlignment(Qt::AlignCenter);
    txtKunden[0]->setMaxLength(6);
    // The average character width of the name field is the unit for the fixed widths below.
    const int zeichen = txtKunden[1]->fontMetrics().averageCharWidth();
    txtKunden[0]->setMaximumWidth(zeichen * 12);

    cmbAnrede = Auswahlliste("cmbAnrede", true, this);
    cmbAnrede->setToolTip(QStringLiteral("Anrede des Kunden"));
    cmdAnrede = new QPushButton(QStringLiteral("..."), this);
    cmdAnrede->setObjectName(QStringLiteral("cmdAnrede"));
    cmdAnrede->setToolTip(QStringLiteral("Anredeform auswählen"));
    cmdAnrede->setAutoDefault(false);
    cmdAnrede->setMaximumWidth(zeichen * 5);

    // Postcode and town are editable but NoInsert keeps typed text out of the lists.
    cmbPLZ = Auswahlliste("cmbPLZ", true, this);
    cmbPLZ->setToolTip(QStringLiteral("Geben Sie die Postleitzahl an (automatische Suche)"));
    cmbPLZ->setMinimumContentsLength(7);
    cmbOrt = Auswahlliste("cmbOrt", true, this);
    cmbOrt->setToolTip(QStringLiteral("Geben Sie den Wohnort an (automatische Suche)"));
    cmbOrt->setMinimumContentsLength(16);
    cmdEinlesen = new QPushButton(QStringLiteral("&Einlesen"), this);
    cmdEinlesen->setObjectName(QStringLiteral("cmdEinlesen"));
    cmdEinlesen->setToolTip(QStringLiteral("Liest Postleitzahl und Ort neu ein."));
    cmdEinlesen->setAutoDefault(false);

    // The payment term cannot be typed, only chosen; index -1 stands for no term.
    cmbZahlungsbedingung = Auswahlliste("cmbZahlungsbedingung", false, this);
    cmbZahlungsbedingung->setToolTip(QStringLiteral("Zahlungsbedingung des Kunden"));
    cmbZahlungsbedingung->setMinimumContentsLength(24);

    txtKundenMemo = new QPlainTextEdit(this);
    txtKundenMemo->setObjectName(QStringLiteral("txtKundenMemo"));
    txtKundenMemo->setToolTip(QStringLiteral("Bemerkungen zum Kunden"));
    // The memo keeps long lines unwrapped behind permanent scroll bars, and Tab leaves the memo
    // instead of typing a tab character.
    txtKundenMemo->setLineWrapMode(QPlainTextEdit::NoWrap);
    txtKundenMemo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtKundenMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtKundenMemo->setTabChangesFocus(true);
    txtKundenMemo->setMinimumHeight(txtKundenMemo->fontMetrics().lineSpacing() * 5);

    txtEMail = Zeile(QStringLiteral("txtEMail"), this, "E-Mail-Adresse des Kunden");
    txtUStIdNr = Zeile(QStringLiteral("txtUStIdNr"), this,
                       "Umsatzsteuer-Identifikationsnummer des Kunden (z. B. DE123456789)");
    chkERechnung = new QCheckBox(QStringLiteral("E-Rechnungen empfangen"), this);
    chkERechnung->setObjectName(QStringLiteral("chkERechnung"));
    chkERechnung->setToolTip(
        QStringLiteral("Der Kunde erhält seine Rechnungen als E-Rechnung (XRechnung/ZUGFeRD)"));
    // At most two characters are typed here; EingabePruefen accepts only two letters and stores an
    // empty country as "DE".
    txtLand = Zeile(QStringLiteral("txtLand"), this, "Ländercode nach ISO 3166 (z. B. DE)");
    txtLand->setMaxLength(2);
    txtLand->setMaximumWidth(Zeichen(txtLand, 6));
    txtElektronischeAdresse =
        Zeile(QStringLiteral("txtElektronischeAdresse"), this,
              "Adresse für E-Rechnungen: eine E-Mail-Adresse, oder \"0204:\" und die Leitweg-ID");
    txtKaeuferreferenz = Zeile(QStringLiteral("txtKaeuferreferenz"), this,
                               "Käuferreferenz, bei öffentlichen Auftraggebern die Leitweg-ID");

    // Columns 1 and 3 share the extra width 1:2; the wide fields span columns 1 to 4.
    auto* felder = new QGridLayout;
    felder->setColumnStretch(1, 1);
    felder->setColumnStretch(3, 2);
    int zeile = 0;
    felder->addWidget(Beschriftung(QStringLiteral("Kunden Nr"), txtKunden[0], this), zeile, 0);
    felder->addWidget(txtKunden[0], zeile++, 1, Qt::AlignLeft);
    auto* anrede = new QHBoxLayout;
    anrede->addWidget(cmbAnrede, 1);
    anrede->addWidget(cmdAnrede);
    felder->addWidget(Beschriftung(QStringLiteral("Anrede"), cmbAnrede, this), zeile, 0);
    felder->addLayout(anrede, zeile++, 1);
    const char* const namen[] = {"Name", "Vorname", "Straße"};
    for (int i = 1; i <= 3; ++i) {
        felder->addWidget(Beschriftung(QString::fromUtf8(namen[i - 1]), txtKunden[i], this), zeile,
                          0);
        felder->addWidget(txtKunden[i], zeile++, 1, 1, 4);
    }
    felder->addWidget(Beschriftung(QStringLiteral("PLZ"), cmbPLZ, this), zeile, 0);
    felder->addWidget(cmbPLZ, zeile, 1);
    felder->addWidget(Beschriftung(QStringLiteral("Ort"), cmbOrt, this), zeile, 2);
    felder->addWidget(cmbOrt, zeile, 3);
    felder->addWidget(cmdEinlesen, zeile++, 4);
    felder->addWidget(Beschriftung(QStringLiteral("Telefon"), txtKunden[4], this), zeile, 0);
    felder->addWidget(txtKunden[4], zeile, 1);
    felder->addWidget(Beschriftung(QStringLiteral("Telefax"), txtKunden[5], this), zeile, 2);
    felder->addWidget(txtKunden[5], zeile++, 3, 1, 2);
    felder->addWidget(Beschriftung(QStringLiteral("E-Mail"), txtEMail, this), zeile, 0);
    felder->addWidget(txtEMail, zeile, 1);
    felder->addWidget(Beschriftung(QStringLiteral("USt-IdNr."), txtUStIdNr, this), zeile, 2);
    felder->addWidget(txtUStIdNr, zeile++, 3, 1, 2);
    felder->addWidget(chkERechnung, zeile, 1);
    felder->addWidget(Beschriftung(QStringLiteral("Land"), txtLand, this), zeile, 2);
    felder->addWidget(txtLand, zeile++, 3, Qt::AlignLeft);
    felder->addWidget(
        Beschriftung(QStringLiteral("E-Rechnungs-Adresse"), txtElektronischeAdresse, this), zeile,
        0);
    felder->addWidget(txtElektronischeAdresse, zeile, 1);
    felder->addWidget(Beschriftung(QStringLiteral("Leitweg-ID"), txtKaeuferreferenz, this), zeile,
                      2);
    felder->addWidget(txtKaeuferreferenz, zeile++, 3, 1, 2);
    felder->addWidget(Beschriftung(QStringLiteral("Zahlung"), cmbZahlungsbedingung, this), zeile,
                      0);
    felder->addWidget(cmbZahlungsbedingung, zeile++, 1, 1, 4);
    felder->addWidget(Beschriftung(QStringLiteral("Bemerkungen"), txtKundenMemo, this), zeile, 0,
                      Qt::AlignTop);
    felder->addWidget(txtKundenMemo, zeile, 1, 1, 4);
    // The memo row takes the extra height of the window.
    felder->setRowStretch(zeile, 1);

    auto knopf = [this](const char* name, const char* text, const char* tipp = nullptr) {
        auto* k = new QPushButton(QString::fromUtf8(text), this);
        k->setObjectName(QString::fromUtf8(name));
        if (tipp)
            k->setToolTip(QString::fromUtf8(tipp));
        k->setAutoDefault(false);
        return k;
    };
    cmdNew = knopf("cmdNew(1)", "Hinzufügen", "Neuen Kunden anlegen");
    cmdbearbeiten = knopf("cmdbearbeiten", "Bearbeiten", "Angezeigten Kunden bearbeiten");
    cmdDelete = knopf("cmdDelete", "E&ntfernen", "Angezeigten Kunden entfernen");
    // "&Speichern" of the adding step has the S
    cmdSuchen = knopf("cmdSuchen", "S&uchen", "Suchen eines bestimmten Kunden");
    // room for the longer second captions
    const int breite = cmdNew->fontMetrics().horizontalAdvance(QStringLiteral("Fertigstellen")) +
                       cmdNew->fontMetrics().averageCharWidth() * 4;
    // All four buttons get the width of "Fertigstellen" plus four average characters.
    for (QPushButton* k : {cmdNew, cmdbearbeiten, cmdDelete, cmdSuchen})
        k->setMinimumWidth(breite);

    auto* befehle = new QHBoxLayout;
    befehle->addWidget(navigation());
    befehle->addStretch(1);
    befehle->addWidget(cmdNew);
    befehle->addWidget(cmdbearbeiten);
    befehle->addWidget(cmdDelete);
    befehle->addWidget(cmdSuchen);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(felder, 1);
    layout->addLayout(befehle);

    BefehleEinrichten({cmdNew, cmdbearbeiten, cmdDelete, {cmdSuchen}, cmdSuchen});
    BefehlVerbinden(cmdSuchen, &QPushButton::clicked, this, QStringLiteral("frmKunden.Suchen"),
                    [this] { Suchen(); });
    BefehlVerbinden(cmdEinlesen, &QPushButton::clicked, this, QStringLiteral("frmKunden.Einlesen"),
                    [this] { Einlesen(); });
    BefehlVerbinden(cmdAnrede, &QPushButton::clicked, this,
                    QStringLiteral("frmKunden.AnredenZeigen"), [this] { AnredenZeigen(); });
    // The list choice and the end of typing share one command name per box; the flag tells
    // PLZVerlassen or OrtVerlassen whether the value was chosen from the list (true) or typed
    // (false).
    const QString plzBefehl = QStringLiteral("frmKunden.cmbPLZ_LostFocus");
    const QString ortBefehl = QStringLiteral("frmKunden.cmbOrt_LostFocus");
    BefehlVerbinden(cmbPLZ, &QComboBox::activated, this, plzBefehl, [this] { PLZVerlassen(true); });
    BefehlVerbinden(cmbPLZ->lineEdit(), &QLineEdit::editingFinished, this, plzBefehl,
                    [this] { PLZVerlassen(false); });
    BefehlVerbinden(cmbOrt, &QComboBox::activated, this, ortBefehl, [this] { OrtVerlassen(true); });
    BefehlVerbinden(cmbOrt->lineEdit(), &QLineEdit::editingFinished, this, ortBefehl,
                    [this] { OrtVerlassen(false); });

    TextBeiFokusMarkieren(this);

    // Both lists are filled before the first customer is shown, because FelderFuellen looks up the
    // payment term's text in cmbZahlungsbedingung and would find nothing in an empty list.
    ListeFuellen(cmbZahlungsbedingung, ZahlungsbedingungenAnzeigen());
    ListeFuellen(cmbAnrede, masterdata::AnredenAnzeigen());
    // A failure (another workstation holds the file) goes to the command that opens the
    // window, which offers "Wiederholen"; no half-built window stays.
    ListeOeffnen();
    DatensatzAnzeigen();
    KundenEmpfaengerAnmelden(QStringLiteral("Kunden"), this);
    // Only the tables Anreden and Zahlungsbedingungen are acted on in TabelleGeaendert.
    connect(&Aenderungsmelder::instanz(), &Aenderungsmelder::tabelleGeaendert, this,
            &frmKunden::TabelleGeaendert);
    StatuszeileSetzen(QStringLiteral("Kunden-Akte geladen..."));
}

// No exception is caught here; callers decide how a failure is handled.
void frmKunden::ListeOeffnen() {
    ErgebnisOeffnen(QStringLiteral("SELECT * FROM Kunden ORDER BY KundenNr"));
}

void frmKunden::TexteLeeren() {
    for (QLineEdit* feld : txtKunden)
        feld->clear();
    for (QLineEdit* feld :
         {txtEMail, txtUStIdNr, txtLand, txtElektronischeAdresse, txtKaeuferreferenz})
        feld->clear();
    chkERechnung->setChecked(false);
    txtKundenMemo->clear();
}

// With the remembered postcode and town cleared, any non-empty value typed afterwards counts as
// changed and is looked up when its box is left.
void frmKunden::FelderLeeren() {
    TexteLeeren();
    cmbAnrede->setEditText(QString());
    cmbPLZ->setEditText(QString());
    cmbOrt->setEditText(QString());
    cmbZahlungsbedingung->setCurrentIndex(-1);
    m_gezeigtePLZ.clear();
    m_gezeigterOrt.clear();
}

// The remembered postcode and town are set together with the boxes, so leaving them unchanged
// starts no lookup that would overwrite the phone number.
void frmKunden::FelderFuellen() {
    const Kunde k = KundeLesen(m_rs);
    txtKunden[0]->setText(QString::number(k.kundenNr));
    cmbAnrede->setEditText(FindeAnredeText(k.anredeID));
    txtKunden[1]->setText(k.name);
    txtKunden[2]->setText(k.vorname);
    txtKunden[3]->setText(k.strasse);
    txtKunden[4]->setText(k.telefon);
    txtKunden[5]->setText(k.telefax);
    m_gezeigtePLZ = k.plz;
    m_gezeigterOrt = k.ort;
    cmbPLZ->setEditText(m_gezeigtePLZ);
    cmbOrt->setEditText(m_gezeigterOrt);
    txtKundenMemo->setPlainText(k.bemerkung);
    TextSetzen(txtEMail, k.email);
    TextSetzen(txtUStIdNr, k.ustIdNr);
    chkERechnung->setChecked(k.erechnung);
    TextSetzen(txtLand, k.land);
    TextSetzen(txtElektronischeAdresse, k.elektronischeAdresse);
    TextSetzen(txtKaeuferreferenz, k.kaeuferreferenz);
    for (QLineEdit* feld : txtKunden)
        feld->setCursorPosition(0); // a long text shows its beginning
    // A customer without a payment term shows none; the lookup is not asked, so that
    // browsing does not fill the error log.
    cmbZahlungsbedingung->setCurrentIndex(
        k.zahlungsbedingungID == 0
            ? -1
            : cmbZahlungsbedingung->findText(FindeZahlungsbedingungText(k.zahlungsbedingungID)));
}

QWidget* frmKunden::ErstesFeld() const {
    return txtKunden[0];
}

QList<QWidget*> frmKunden::Eingabefelder() const {
    // the salutation list and the postcode lookup change fields too
    return Datensatzfenster::Eingabefelder() << cmdAnrede << cmdEinlesen;
}

// Mandatory are number, name, street and phone when adding, only the number when editing. Trimming
// first makes a number of spaces count as empty.
frmKunden::Pruefung frmKunden::EingabePruefen(bool neu) {
    // The number is mandatory in both steps: an emptied number is never stored as 0.
    txtKunden[0]->setText(txtKunden[0]->text().trimmed());
    if (PflichtfelderPruefen(
            neu ? QList<QWidget*>{txtKunden[0], txtKunden[1], txtKunden[3], txtKunden[4]}
                : QList<QWidget*>{txtKunden[0]}))
        return Pruefung::Bleiben;
    // The number must be a whole number from 1 to Int16Max; "0" or "40000" yields no value and the
    // input stays open.
    const auto nummer = GanzzahlLesen(txtKunden[0], QStringLiteral("Kunden Nr"), 1, Int16Max);
    if (!nummer)
        return Pruefung::Bleiben;
    // An empty salutation is stored as 0; a typed salutation that FindeAnredeID does not know
    // stops saving and puts the focus on the box.
    const QString anrede = cmbAnrede->currentText();
    const int anredeID = anrede.isEmpty() ? 0 : FindeAnredeID(anrede);
    if (!anrede.isEmpty() && anredeID == 0) {
        Meldung(QStringLiteral("Die Anredeform \"%1\" ist nicht vorhanden.\n"
                               "Bitte wählen Sie eine vorhandene Anrede oder legen Sie sie über "
                               "die Schaltfläche \"...\" an.")
                    .arg(anrede),
                Symbol::Fehler);
        cmbAnrede->setFocus();
        return Pruefung::Bleiben;
    }
    // Upper-casing lets "de" pass as "DE"; anything but exactly two letters, for example "D1",
    // stops saving with the focus on the country field.
    const QString land = txtLand->text().trimmed().toUpper();
    static const QRegularExpression laendercode(QStringLiteral("^[A-Z]{2}$"));
    if (!land.isEmpty() && !laendercode.match(land).hasMatch()) {
        Meldung(QStringLiteral("Das Land ist als zweistelliger Ländercode anzugeben (z. B. DE)."),
                Symbol::Fehler);
        txtLand->setFocus();
        return Pruefung::Bleiben;
    }
    // The values follow the member order of Kunde; the number is taken from the checked range, and
    // an empty country becomes "DE".
    m_eingabe = Kunde{int(*nummer),
                      anredeID,
                      txtKunden[1]->text(),
                      txtKunden[2]->text(),
                      txtKunden[3]->text(),
                      cmbPLZ->currentText(),
                      cmbOrt->currentText(),
                      txtKunden[4]->text(),
                      txtKunden[5]->text(),
                      txtKundenMemo->toPlainText(),
                      FindeZahlungsbedingungID(cmbZahlungsbedingung->currentText()),
                      chkERechnung->isChecked(),
                      txtElektronischeAdresse->text().trimmed(),
                      txtKaeuferreferenz->text().trimmed(),
                      txtUStIdNr->text().trimmed(),
                      txtEMail->text().trimmed(),
                      land.isEmpty() ? QStringLiteral("DE") : land};
    return Pruefung::Speichern;
}

// An edit also passes bearbeiteteZeile, the position of the row being edited.
void frmKunden::ZeileSpeichern(bool neu) {
    if (neu)
        KundeAnlegen(m_rs, m_eingabe);
    else
        KundeAendern(m_db, m_rs, bearbeiteteZeile(), m_eingabe);
}

namespace {
// A number already given is cleared and gets the focus, so another one can be typed.
void NummerVergeben(QLineEdit* nummer) {
    Meldung(QStringLiteral("Diese Kundennummer wurde bereits vergeben!\n"
                           "Wiederholen Sie Ihre Eingabe."),
            Symbol::Fehler, QStringLiteral("Fehler bei Eingabe"));
    nummer->clear();
    nummer->setFocus();
}
} // namespace

// A duplicate number and a number that other rows still refer to are answered here; other errors
// go to the base class. After an add the result is always false; true comes only after an edit
// that failed for another reason.
bool frmKunden::SpeicherfehlerBehandeln(const DbError& fehler, bool neu) {
    if (fehler.nummer() == Fehlernummer::DoppelterSchluessel) {
        NummerVergeben(txtKunden[0]);
        return false;
    }
    // Adding has no stored row, so 0 stands in; when editing, m_rs is moved to the edited row to
    // read its stored number. For example, customer 17 edited to 18 while 17 is referred to gets
    // 17 back in the field.
    const int alteNr = neu ? 0 : [this] {
        m_rs.setBookmark(bearbeiteteZeile());
        return m_rs.Fields(QStringLiteral("KundenNr")).toInt();
    }();
    if (fehler.nummer() == Fehlernummer::LoeschenVerweigert) {
        Meldung(fehler.text(), Symbol::Fehler); // the number is referred to: it stays
        txtKunden[0]->setText(QString::number(alteNr));
        txtKunden[0]->setFocus();
        return false;
    }
    // After a failed edit the record set is queried again and positioned on the old number; an
    // error here goes to the navigation error handling.
    Datensatzfenster::SpeicherfehlerBehandeln(fehler, neu);
    if (neu)
        return false;
    // Nothing was stored: the row as stored now (another workstation may have changed it)
    // is shown again and editing ends.
    try {
        m_rs.Requery();
        m_rs.FindFirst(QStringLiteral("KundenNr = ?"), {alteNr});
    } catch (const DbError& neuLesen) {
        NavigationsfehlerBehandeln(neuLesen.nummer(), neuLesen.text());
    }
    return true;
}

// After an edit the base class takes over; after an add the list is opened again so the new row is
// in it, and the window moves to the new number.
void frmKunden::Gespeichert(bool neu) {
    if (!neu) {
        Datensatzfenster::Gespeichert(neu);
        return;
    }
    Meldung(QStringLiteral("Daten erfolgreich gespeichert."), Symbol::Information);
    try {
        ListeOeffnen();
        ZuKundeGehen(m_eingabe.kundenNr); // the new customer stays shown, so an edit writes to it
    } catch (const DbError& fehler) {
        NavigationsfehlerBehandeln(fehler.nummer(), fehler.text());
    }
}

// The check uses the number of the row shown.
void frmKunden::LoeschenPruefen() {
    KundeLoeschenPruefen(m_rs.Fields(QStringLiteral("KundenNr")).toInt());
}

void frmKunden::ZeileLoeschen() {
    KundeLoeschen(m_db, m_rs);
}

QString frmKunden::Fehlertext(Vorgang vorgang) const {
    switch (vorgang) {
    case Vorgang::Anlegen:
        return QStringLiteral("Fehler beim Anlegen des Kunden.");
    case Vorgang::Aendern:
        return QStringLiteral("Fehler beim Ändern des Kunden.");
    case Vorgang::Loeschen:
        break;
    }
    return QStringLiteral("Fehler beim Löschen des Kunden.");
}

QString frmKunden::Befehlsname(Vorgang vorgang) const {
    switch (vorgang) {
    case Vorgang::Anlegen:
        return QStringLiteral("frmKunden.cmdNew_Click");
    case Vorgang::Aendern:
        return QStringLiteral("frmKunden.cmdbearbeiten_Click");
    case Vorgang::Loeschen:
        break;
    }
    return QStringLiteral("frmKunden.cmdDelete_Click");
}

// Errors are logged rather than thrown; the method is connected to
// Aenderungsmelder::tabelleGeaendert.
void frmKunden::TabelleGeaendert(const QString& tabelle) {
    try {
        if (tabelle == QLatin1String("Anreden"))
            AnredenNeuLaden();
        else if (tabelle == QLatin1String("Zahlungsbedingungen"))
            ZahlungsbedingungenNeuLaden();
    } catch (const DbError& fehler) {
        FehlerProtokollieren(fehler, QStringLiteral("Fehler beim Lesen der Auswahllisten."),
                             QStringLiteral("frmKunden.TabelleGeaendert"));
    }
}

void frmKunden::Einlesen() {
    PLZOrt(cmbPLZ, cmbOrt);
}

void frmKunden::AnredenZeigen() {
    FensterOeffnen(QStringLiteral("frmAnreden"));
}

void frmKunden::Suchen() {
    FensterOeffnen(QStringLiteral("frmSuchen"), QStringLiteral("Kunden"));
}

void frmKunden::AnredenNeuLaden() {
    ListeFuellen(cmbAnrede, masterdata::AnredenAnzeigen());
}

// The list is refilled first, so a salutation added meanwhile is already in it when it is set as
// text.
void frmKunden::AnredeUebernehmen(const QString& anrede) {
    AnredenNeuLaden();
    cmbAnrede->setEditText(anrede);
}

// Outside a command the shown customer is simply displayed again. During an add or edit the input
// stays, but if refilling changed the chosen term's text (renamed or removed), the choice is
// cleared.
void frmKunden::ZahlungsbedingungenNeuLaden() {
    const QString vorher = cmbZahlungsbedingung->currentText();
    ListeFuellen(cmbZahlungsbedingung, ZahlungsbedingungenAnzeigen());
    if (!BefehlAktiv())
        DatensatzAnzeigen(); // the shown customer's term under its current text
    else if (cmbZahlungsbedingung->currentText() != vorher)
        cmbZahlungsbedingung->setCurrentIndex(-1); // the chosen term is gone: choose anew
}

// Without an open record set it returns false and changes nothing. A number not found is searched
// once more after a requery; in both cases the fields and the navigation are refreshed, and the
// result tells whether the customer was found.
bool frmKunden::ZuKundeGehen(int kundenNr) {
    if (!m_rs.isOpen())
        return false;
    bool gefunden = m_rs.FindFirst(QStringLiteral("KundenNr = ?"), {kundenNr});
    if (!gefunden) {
        m_rs.Requery(); // added meanwhile at another workstation
        gefunden = m_rs.FindFirst(QStringLiteral("KundenNr = ?"), {kundenNr});
    }
    DatensatzAnzeigen();
    NavigationAktualisieren();
    return gefunden;
}

// During an add or edit the request is ignored, so the input in progress is not replaced; the
// second parameter is not used.
void frmKunden::KundeUebernehmen(int kundenNr, const QString&) {
    if (BefehlAktiv())
        return;
    try {
        ZuKundeGehen(kundenNr);
    } catch (const DbError& fehler) {
        NavigationsfehlerBehandeln(fehler.nummer(), fehler.text());
    }
}

// Choosing a postcode from the list, or leaving the field after changing it, fills in
// town and dialling code of a known postcode. Merely passing through the field changes
// nothing, and an unknown postcode or town leaves the other fields as typed, so a phone
// number or postcode is never replaced by accident.
void frmKunden::PLZVerlassen(bool gewaehlt) {
    const QString plz = cmbPLZ->currentText();
    // A list choice always looks the postcode up; typing looks it up only when it differs from the
    // remembered one, so leaving "12345" shown unchanged does nothing.
    if (plz.isEmpty() || (!gewaehlt && plz == m_gezeigtePLZ))
        return;
    // The postcode is remembered even when it turns out unknown, so leaving the box again does not
    // repeat the lookup.
    m_gezeigtePLZ = plz;
    const QString ort = FindeOrt(plz);
    if (ort.isEmpty())
        return;
    m_gezeigterOrt = ort;
    cmbOrt->setEditText(ort);
    // The whole phone field is replaced by the dialling code of the postcode.
    txtKunden[4]->setText(FindeVorwahl(plz));
}

void frmKunden::OrtVerlassen(bool gewaehlt) {
    const QString ort = cmbOrt->currentText();
    // Same rule as for the postcode: a list choice always searches, typing only when the town
    // differs from the remembered one.
    if (ort.isEmpty() || (!gewaehlt && ort == m_gezeigterOrt))
        return;
    // The town is remembered even when no postcode is found for it.
    m_gezeigterOrt = ort;
    const QString plz = FindePLZ(ort);
    if (plz.isEmpty())
        return;
    m_gezeigtePLZ = plz;
    cmbPLZ->setEditText(plz);
    // A known town sets the postcode and replaces the phone field with that postcode's dialling
    // code.
    txtKunden[4]->setText(FindeVorwahl(plz));
}

} // namespace kalvento::masterdata
