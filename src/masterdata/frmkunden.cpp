#include "frmkunden.h"

#include "datensatznavigation.h"
#include "eingabepruefung.h"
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
#include "zweischrittbefehl.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QThread>
#include <QVBoxLayout>

using namespace kalvento::data;
using namespace kalvento::shell;

namespace kalvento::masterdata {

namespace {

constexpr int OeffnenVersuche = 3; // a locked file is tried this often before giving up
constexpr int OeffnenPauseMs = 300;

const char* const Titel = "Kunden - Akte";

QLabel* Beschriftung(const QString& text, QWidget* feld, QWidget* eltern) {
    auto* label = new QLabel(text, eltern);
    label->setBuddy(feld);
    return label;
}

QComboBox* Auswahlliste(const char* name, bool editierbar, QWidget* eltern) {
    auto* liste = new QComboBox(eltern);
    liste->setObjectName(QString::fromUtf8(name));
    liste->setEditable(editierbar);
    liste->setInsertPolicy(QComboBox::NoInsert);
    return liste;
}

} // namespace

frmKunden::frmKunden(QWidget* parent) : Kindfenster(parent) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    setWindowTitle(QString::fromUtf8(Titel));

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
    txtKunden[0]->setAlignment(Qt::AlignCenter);
    txtKunden[0]->setMaxLength(6);
    const int zeichen = txtKunden[1]->fontMetrics().averageCharWidth();
    txtKunden[0]->setMaximumWidth(zeichen * 12);

    cmbAnrede = Auswahlliste("cmbAnrede", true, this);
    cmbAnrede->setToolTip(QStringLiteral("Anrede des Kunden"));
    cmdAnrede = new QPushButton(QStringLiteral("..."), this);
    cmdAnrede->setObjectName(QStringLiteral("cmdAnrede"));
    cmdAnrede->setToolTip(QStringLiteral("Anredeform auswählen"));
    cmdAnrede->setAutoDefault(false);
    cmdAnrede->setMaximumWidth(zeichen * 5);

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

    cmbZahlungsbedingung = Auswahlliste("cmbZahlungsbedingung", false, this);
    cmbZahlungsbedingung->setToolTip(QStringLiteral("Zahlungsbedingung des Kunden"));
    cmbZahlungsbedingung->setMinimumContentsLength(24);

    txtKundenMemo = new QPlainTextEdit(this);
    txtKundenMemo->setObjectName(QStringLiteral("txtKundenMemo"));
    txtKundenMemo->setToolTip(QStringLiteral("Bemerkungen zum Kunden"));
    txtKundenMemo->setLineWrapMode(QPlainTextEdit::NoWrap);
    txtKundenMemo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtKundenMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtKundenMemo->setTabChangesFocus(true);
    txtKundenMemo->setMinimumHeight(txtKundenMemo->fontMetrics().lineSpacing() * 5);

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
    felder->addWidget(Beschriftung(QStringLiteral("Zahlung"), cmbZahlungsbedingung, this), zeile,
                      0);
    felder->addWidget(cmbZahlungsbedingung, zeile++, 1, 1, 4);
    felder->addWidget(Beschriftung(QStringLiteral("Bemerkungen"), txtKundenMemo, this), zeile, 0,
                      Qt::AlignTop);
    felder->addWidget(txtKundenMemo, zeile, 1, 1, 4);
    felder->setRowStretch(zeile, 1);

    m_navigation = new Datensatznavigation(this);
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
    cmdDelete = knopf("cmdDelete", "Entfernen", "Angezeigten Kunden entfernen");
    cmdSuchen = knopf("cmdSuchen", "&Suchen", "Suchen eines bestimmten Kunden");
    // room for the longer second captions
    const int breite = cmdNew->fontMetrics().horizontalAdvance(QStringLiteral("Fertigstellen")) +
                       cmdNew->fontMetrics().averageCharWidth() * 4;
    for (QPushButton* k : {cmdNew, cmdbearbeiten, cmdDelete, cmdSuchen})
        k->setMinimumWidth(breite);

    auto* befehle = new QHBoxLayout;
    befehle->addWidget(m_navigation);
    befehle->addStretch(1);
    befehle->addWidget(cmdNew);
    befehle->addWidget(cmdbearbeiten);
    befehle->addWidget(cmdDelete);
    befehle->addWidget(cmdSuchen);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(felder, 1);
    layout->addLayout(befehle);

    m_hinzufuegen =
        new ZweiSchrittBefehl(cmdNew, QStringLiteral("Hinzufügen"), QStringLiteral("Speichern"),
                              {m_navigation, cmdbearbeiten, cmdDelete, cmdSuchen}, this);
    m_hinzufuegen->beimStarten = [this] { return HinzufuegenBeginnen(); };
    m_hinzufuegen->beimBeenden = [this] { return NeuenKundenSpeichern(); };
    m_bearbeiten = new ZweiSchrittBefehl(cmdbearbeiten, QStringLiteral("Bearbeiten"),
                                         QStringLiteral("Fertigstellen"),
                                         {m_navigation, cmdNew, cmdDelete, cmdSuchen}, this);
    m_bearbeiten->beimStarten = [this] { return BearbeitenBeginnen(); };
    m_bearbeiten->beimBeenden = [this] { return BearbeitenBeenden(); };

    connect(cmdDelete, &QPushButton::clicked, this, &frmKunden::Entfernen);
    connect(cmdSuchen, &QPushButton::clicked, this, &frmKunden::Suchen);
    connect(cmdEinlesen, &QPushButton::clicked, this, &frmKunden::Einlesen);
    connect(cmdAnrede, &QPushButton::clicked, this, &frmKunden::AnredenZeigen);
    connect(cmbPLZ, &QComboBox::activated, this, [this] { PLZVerlassen(true); });
    connect(cmbPLZ->lineEdit(), &QLineEdit::editingFinished, this, [this] { PLZVerlassen(false); });
    connect(cmbOrt, &QComboBox::activated, this, [this] { OrtVerlassen(true); });
    connect(cmbOrt->lineEdit(), &QLineEdit::editingFinished, this, [this] { OrtVerlassen(false); });

    TextBeiFokusMarkieren(this);

    ListeFuellen(cmbZahlungsbedingung, ZahlungsbedingungenAnzeigen());
    ListeFuellen(cmbAnrede, masterdata::AnredenAnzeigen());
    try {
        ListeOeffnen();
    } catch (const DbError& fehler) {
        FehlerProtokollieren(fehler, QStringLiteral("Fehler beim Öffnen der Kundenliste."),
                             QStringLiteral("frmKunden.Form_Load"));
        NavigationsfehlerBehandeln(fehler.nummer(), fehler.text());
    }
    m_navigation->verbinden(&m_rs, [this] { DatensatzAnzeigen(); });
    DatensatzAnzeigen();
    KundenEmpfaengerAnmelden(QStringLiteral("Kunden"), this);
    StatuszeileSetzen(QStringLiteral("Kunden-Akte geladen..."));
    QApplication::restoreOverrideCursor();
}

frmKunden::~frmKunden() {
    AenderungVerwerfen(m_rs);
    m_rs.Close();
    m_db.Close();
}

void frmKunden::ListeOeffnen() {
    m_rs.Close();
    m_db.Close();
    for (int versuch = 1;; ++versuch) {
        try {
            m_db = OpenDatabase();
            m_rs = m_db.OpenRecordset(QStringLiteral("SELECT * FROM Kunden ORDER BY KundenNr"),
                                      dbOpenDynaset, dbSeeChanges);
            return;
        } catch (const DbError& fehler) {
            m_db.Close();
            if (fehler.nummer() != Fehlernummer::DateiGesperrt || versuch >= OeffnenVersuche)
                throw;
            QThread::msleep(OeffnenPauseMs);
        }
    }
}

bool frmKunden::BefehlAktiv() const {
    return m_hinzufuegen->aktiv() || m_bearbeiten->aktiv();
}

void frmKunden::TitelSetzen() {
    int position = -1;
    int anzahl = 0;
    if (m_rs.isOpen()) {
        anzahl = m_rs.RecordCount();
        position = m_rs.AbsolutePosition();
    }
    if (anzahl > 0 && position >= 0)
        setWindowTitle(QStringLiteral("%1  [ Datensatz %2 von %3 ]")
                           .arg(QString::fromUtf8(Titel))
                           .arg(position + 1)
                           .arg(anzahl));
    else
        setWindowTitle(QString::fromUtf8(Titel));
}

void frmKunden::FelderLeeren(bool mitNummer) {
    for (int i = mitNummer ? 0 : 1; i < 6; ++i)
        txtKunden[i]->clear();
    txtKundenMemo->clear();
}

void frmKunden::DatensatzAnzeigen() {
    TitelSetzen();
    const bool hatZeile = m_rs.isOpen() && m_rs.AbsolutePosition() >= 0;
    FelderLeeren(!hatZeile);
    if (!hatZeile) {
        cmbAnrede->setEditText(QString());
        cmbPLZ->setEditText(QString());
        cmbOrt->setEditText(QString());
        cmbZahlungsbedingung->setCurrentIndex(-1);
        m_gezeigtePLZ.clear();
        m_gezeigterOrt.clear();
        return;
    }
    try {
        auto text = [this](const char* spalte) {
            return m_rs.Fields(QString::fromUtf8(spalte)).toString();
        };
        txtKunden[0]->setText(text("KundenNr"));
        cmbAnrede->setEditText(FindeAnredeText(m_rs.Fields(QStringLiteral("AnredeID")).toInt()));
        txtKunden[1]->setText(text("Name"));
        txtKunden[2]->setText(text("Vorname"));
        txtKunden[3]->setText(text("Strasse"));
        txtKunden[4]->setText(text("Telefon"));
        txtKunden[5]->setText(text("Telefax"));
        m_gezeigtePLZ = text("plz");
        m_gezeigterOrt = text("Ort");
        cmbPLZ->setEditText(m_gezeigtePLZ);
        cmbOrt->setEditText(m_gezeigterOrt);
        txtKundenMemo->setPlainText(text("Bemerkung"));
        for (QLineEdit* feld : txtKunden)
            feld->setCursorPosition(0); // a long text shows its beginning
        // A customer without a payment term shows none; the lookup is not asked, so that
        // browsing does not fill the error log.
        const int zahlungID = m_rs.Fields(QStringLiteral("ZahlungsbedingungID")).toInt();
        cmbZahlungsbedingung->setCurrentIndex(
            zahlungID == 0 ? -1
                           : cmbZahlungsbedingung->findText(FindeZahlungsbedingungText(zahlungID)));
    } catch (const DbError& fehler) {
        if (fehler.nummer() != Fehlernummer::KeinAktuellerDatensatz && fehler.nummer() != 94)
            Meldung(QStringLiteral("Es trat ein Fehler auf!"), Symbol::Fehler);
    }
}

bool frmKunden::HinzufuegenBeginnen() {
    FelderLeeren(true);
    txtKunden[0]->setFocus();
    return true;
}

bool frmKunden::EingabePruefen(int& kundenNr, int& anredeID) {
    const auto nummer = GanzzahlLesen(txtKunden[0], QStringLiteral("Kunden Nr"), 1, Int16Max);
    if (!nummer)
        return false;
    kundenNr = int(*nummer);
    const QString anrede = cmbAnrede->currentText();
    anredeID = anrede.isEmpty() ? 0 : FindeAnredeID(anrede);
    if (!anrede.isEmpty() && anredeID == 0) {
        Meldung(QStringLiteral("Die Anredeform \"%1\" ist nicht vorhanden.\n"
                               "Bitte wählen Sie eine vorhandene Anrede oder legen Sie sie über "
                               "die Schaltfläche \"...\" an.")
                    .arg(anrede),
                Symbol::Fehler);
        cmbAnrede->setFocus();
        return false;
    }
    return true;
}

void frmKunden::FelderSchreiben(int kundenNr, int anredeID) {
    m_rs.SetField(QStringLiteral("KundenNr"), kundenNr);
    m_rs.SetField(QStringLiteral("AnredeID"), anredeID);
    m_rs.SetField(QStringLiteral("Name"), txtKunden[1]->text());
    m_rs.SetField(QStringLiteral("Vorname"), txtKunden[2]->text());
    m_rs.SetField(QStringLiteral("Strasse"), txtKunden[3]->text());
    m_rs.SetField(QStringLiteral("Telefon"), txtKunden[4]->text());
    m_rs.SetField(QStringLiteral("Telefax"), txtKunden[5]->text());
    m_rs.SetField(QStringLiteral("plz"), cmbPLZ->currentText());
    m_rs.SetField(QStringLiteral("Ort"), cmbOrt->currentText());
    m_rs.SetField(QStringLiteral("Bemerkung"), txtKundenMemo->toPlainText());
    m_rs.SetField(QStringLiteral("ZahlungsbedingungID"),
                  FindeZahlungsbedingungID(cmbZahlungsbedingung->currentText()));
    m_rs.SetField(QStringLiteral("Anwender"), AktuellerAnwender);
}

namespace {
void NummerVergeben(QLineEdit* nummer) {
    Meldung(QStringLiteral("Diese Kundennummer wurde bereits vergeben!\n"
                           "Wiederholen Sie Ihre Eingabe."),
            Symbol::Fehler, QStringLiteral("Fehler bei Eingabe"));
    nummer->clear();
    nummer->setFocus();
}
} // namespace

bool frmKunden::NeuenKundenSpeichern() {
    if (PflichtfelderPruefen({txtKunden[0], txtKunden[1], txtKunden[3], txtKunden[4]}))
        return false;
    int kundenNr = 0;
    int anredeID = 0;
    try {
        if (!EingabePruefen(kundenNr, anredeID))
            return false;
        m_rs.AddNew();
        FelderSchreiben(kundenNr, anredeID);
        m_rs.SetField(QStringLiteral("DatumAnlage"), QDate::currentDate());
        m_rs.Update();
    } catch (const DbError& fehler) {
        AenderungVerwerfen(m_rs);
        if (fehler.nummer() == Fehlernummer::DoppelterSchluessel)
            NummerVergeben(txtKunden[0]);
        else
            SchreibfehlerMelden(fehler, QStringLiteral("Fehler beim Anlegen des Kunden."),
                                QStringLiteral("frmKunden.cmdNew_Click"));
        return false;
    }
    Meldung(QStringLiteral("Daten erfolgreich gespeichert."), Symbol::Information);
    try {
        ListeOeffnen();
        m_navigation->verbinden(&m_rs, [this] { DatensatzAnzeigen(); });
        ZuKundeGehen(kundenNr); // the new customer stays shown, so an edit writes to it
    } catch (const DbError& fehler) {
        NavigationsfehlerBehandeln(fehler.nummer(), fehler.text());
    }
    return true;
}

bool frmKunden::BearbeitenBeginnen() {
    m_bearbeiteteZeile = -1;
    if (m_rs.isOpen() && m_rs.AbsolutePosition() >= 0) {
        m_bearbeiteteZeile = m_rs.Bookmark();
        m_alteKundenNr = m_rs.Fields(QStringLiteral("KundenNr")).toInt();
        txtKunden[0]->setFocus();
    }
    return true;
}

bool frmKunden::BearbeitenBeenden() {
    if (m_bearbeiteteZeile < 0)
        return true;
    int kundenNr = 0;
    int anredeID = 0;
    try {
        if (!EingabePruefen(kundenNr, anredeID))
            return false;
        if (kundenNr != m_alteKundenNr) {
            const QString grund = Verwendungstext(KundenVerweise(), m_alteKundenNr);
            if (!grund.isEmpty()) {
                Meldung(QStringLiteral("Die Kundennummer %1 kann nicht geändert werden, da noch "
                                       "%2 auf diesen Kunden verweisen.")
                            .arg(m_alteKundenNr)
                            .arg(grund),
                        Symbol::Fehler);
                txtKunden[0]->setText(QString::number(m_alteKundenNr));
                txtKunden[0]->setFocus();
                return false;
            }
        }
        m_rs.setBookmark(m_bearbeiteteZeile);
        m_rs.Edit();
        FelderSchreiben(kundenNr, anredeID);
        m_rs.SetField(QStringLiteral("DatumAenderung"), QDate::currentDate());
        m_rs.Update();
    } catch (const DbError& fehler) {
        AenderungVerwerfen(m_rs);
        if (fehler.nummer() == Fehlernummer::DoppelterSchluessel) {
            NummerVergeben(txtKunden[0]);
            return false;
        }
        // Nothing was stored: the row as stored now (another workstation may have changed
        // it) is shown again and editing ends.
        SchreibfehlerMelden(fehler, QStringLiteral("Fehler beim Ändern des Kunden."),
                            QStringLiteral("frmKunden.cmdbearbeiten_Click"));
        try {
            m_rs.Requery();
            m_rs.FindFirst(QStringLiteral("KundenNr = ?"), {m_alteKundenNr});
        } catch (const DbError& neuLesen) {
            NavigationsfehlerBehandeln(neuLesen.nummer(), neuLesen.text());
        }
    }
    m_bearbeiteteZeile = -1;
    DatensatzAnzeigen();
    m_navigation->aktualisieren();
    return true;
}

void frmKunden::Entfernen() {
    if (!m_rs.isOpen() || m_rs.AbsolutePosition() < 0) {
        Meldung(QStringLiteral("Kein Datensatz zum löschen vorhanden!"), Symbol::Information);
        return;
    }
    try {
        const int kundenNr = m_rs.Fields(QStringLiteral("KundenNr")).toInt();
        const QString grund = Verwendungstext(KundenVerweise(), kundenNr);
        if (!grund.isEmpty()) {
            Meldung(QStringLiteral("Der Kunde %1 kann nicht gelöscht werden, da noch %2 auf "
                                   "ihn verweisen.")
                        .arg(kundenNr)
                        .arg(grund),
                    Symbol::Fehler);
            return;
        }
        if (!Frage(QStringLiteral("Datensatz wirklich löschen?"), true, QStringLiteral("ACHTUNG")))
            return;
        const int position = m_rs.AbsolutePosition();
        m_rs.Delete();
        if (m_rs.RecordCount() > 0)
            m_rs.setAbsolutePosition(qMax(0, position - 1));
    } catch (const DbError& fehler) {
        SchreibfehlerMelden(fehler, QStringLiteral("Fehler beim Löschen des Kunden."),
                            QStringLiteral("frmKunden.cmdDelete_Click"));
    }
    DatensatzAnzeigen();
    m_navigation->aktualisieren();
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

void frmKunden::AnredeUebernehmen(const QString& anrede) {
    AnredenNeuLaden();
    cmbAnrede->setEditText(anrede);
}

void frmKunden::ZahlungsbedingungenNeuLaden() {
    const QString vorher = cmbZahlungsbedingung->currentText();
    ListeFuellen(cmbZahlungsbedingung, ZahlungsbedingungenAnzeigen());
    if (!BefehlAktiv())
        DatensatzAnzeigen(); // the shown customer's term under its current text
    else if (cmbZahlungsbedingung->currentText() != vorher)
        cmbZahlungsbedingung->setCurrentIndex(-1); // the chosen term is gone: choose anew
}

bool frmKunden::ZuKundeGehen(int kundenNr) {
    if (!m_rs.isOpen())
        return false;
    bool gefunden = m_rs.FindFirst(QStringLiteral("KundenNr = ?"), {kundenNr});
    if (!gefunden) {
        m_rs.Requery(); // added meanwhile at another workstation
        gefunden = m_rs.FindFirst(QStringLiteral("KundenNr = ?"), {kundenNr});
    }
    DatensatzAnzeigen();
    m_navigation->aktualisieren();
    return gefunden;
}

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
    if (plz.isEmpty() || (!gewaehlt && plz == m_gezeigtePLZ))
        return;
    m_gezeigtePLZ = plz;
    const QString ort = FindeOrt(plz);
    if (ort.isEmpty())
        return;
    m_gezeigterOrt = ort;
    cmbOrt->setEditText(ort);
    txtKunden[4]->setText(FindeVorwahl(plz));
}

void frmKunden::OrtVerlassen(bool gewaehlt) {
    const QString ort = cmbOrt->currentText();
    if (ort.isEmpty() || (!gewaehlt && ort == m_gezeigterOrt))
        return;
    m_gezeigterOrt = ort;
    const QString plz = FindePLZ(ort);
    if (plz.isEmpty())
        return;
    m_gezeigtePLZ = plz;
    cmbPLZ->setEditText(plz);
    txtKunden[4]->setText(FindeVorwahl(plz));
}

} // namespace kalvento::masterdata
