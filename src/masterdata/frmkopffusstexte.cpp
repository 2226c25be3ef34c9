#include "frmkopffusstexte.h"

#include "datensatznavigation.h"
#include "empfaenger.h"
#include "fensterschliessen.h"
#include "logbuch.h"
#include "meldungsdienst.h"
#include "pflichtfelder.h"
#include "schreibfehler.h"
#include "sitzung.h"
#include "zweischrittbefehl.h"

#include <QDate>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace kalvento::data;
using namespace kalvento::shell;

namespace kalvento::masterdata {

namespace {

QPlainTextEdit* Textseite(const char* name, QWidget* eltern) {
    auto* feld = new QPlainTextEdit(eltern);
    feld->setObjectName(QString::fromUtf8(name));
    feld->setTabChangesFocus(true);
    feld->setMinimumSize(feld->fontMetrics().averageCharWidth() * 70,
                         feld->fontMetrics().lineSpacing() * 10);
    return feld;
}

} // namespace

frmKopfFusstexte::frmKopfFusstexte(QWidget* parent) : Kindfenster(parent) {
    setWindowTitle(QStringLiteral("Kopf, - & Fußtexte"));

    m_register = new QTabWidget(this);
    m_register->setObjectName(QStringLiteral("SSTab1"));
    txtKopftext = Textseite("txtKopftext", m_register);
    txtFusstext = Textseite("txtFusstext", m_register);
    m_register->addTab(txtKopftext, QStringLiteral("Kopftexte"));
    m_register->addTab(txtFusstext, QStringLiteral("Fußtexte"));

    m_navigation = new Datensatznavigation(this);
    auto knopf = [this](const char* name, const char* text, const char* tipp) {
        auto* k = new QPushButton(QString::fromUtf8(text), this);
        k->setObjectName(QString::fromUtf8(name));
        k->setToolTip(QString::fromUtf8(tipp));
        k->setAutoDefault(false);
        return k;
    };
    cmdnew = knopf("cmdnew", "&Hinzufügen", "Hinzufügen eines Datensatzes");
    cmdbearbeiten = knopf("cmdbearbeiten", "&Bearbeiten", "Bearbeitet den aktuellen Datensatz");
    cmddelete = knopf("cmddelete", "&Entfernen", "Entfernen des aktuallen Datensatzes");
    cmdVerwenden = knopf("cmdVerwenden", "&Verwenden", "Verwenden des aktuelles Textes");
    const int breite = cmdnew->fontMetrics().horizontalAdvance(QStringLiteral("Fertigstellen")) +
                       cmdnew->fontMetrics().averageCharWidth() * 4;
    for (QPushButton* k : {cmdnew, cmdbearbeiten, cmddelete, cmdVerwenden})
        k->setMinimumWidth(breite);

    auto* befehle = new QHBoxLayout;
    befehle->addWidget(m_navigation);
    befehle->addStretch(1);
    for (QPushButton* k : {cmdnew, cmdbearbeiten, cmddelete, cmdVerwenden})
        befehle->addWidget(k);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_register, 1);
    layout->addLayout(befehle);

    QTabBar* reiter = m_register->tabBar();
    m_hinzufuegen =
        new ZweiSchrittBefehl(cmdnew, QStringLiteral("&Hinzufügen"), QStringLiteral("&Speichern"),
                              {m_navigation, cmddelete, cmdbearbeiten, cmdVerwenden, reiter}, this);
    m_hinzufuegen->beimStarten = [this] { return HinzufuegenBeginnen(); };
    m_hinzufuegen->beimBeenden = [this] { return HinzufuegenBeenden(); };
    m_bearbeiten = new ZweiSchrittBefehl(
        cmdbearbeiten, QStringLiteral("&Bearbeiten"), QStringLiteral("&Fertigstellen"),
        {m_navigation, cmddelete, cmdnew, cmdVerwenden, reiter}, this);
    m_bearbeiten->beimStarten = [this] { return BearbeitenBeginnen(); };
    m_bearbeiten->beimBeenden = [this] { return BearbeitenBeenden(); };
    // After a two-step command has ended, "&Entfernen" follows the list again.
    for (QPushButton* k : {cmdnew, cmdbearbeiten})
        connect(k, &QPushButton::clicked, this, [this] {
            if (!m_hinzufuegen->aktiv() && !m_bearbeiten->aktiv())
                DatensatzAnzeigen();
        });

    connect(cmddelete, &QPushButton::clicked, this, &frmKopfFusstexte::Entfernen);
    connect(cmdVerwenden, &QPushButton::clicked, this, &frmKopfFusstexte::Verwenden);
    connect(m_register, &QTabWidget::currentChanged, this, &frmKopfFusstexte::RegisterGewechselt);
    m_navigation->verbinden(&m_rs, [this] { DatensatzAnzeigen(); });
}

frmKopfFusstexte::~frmKopfFusstexte() {
    AenderungVerwerfen(m_rs);
    m_rs.Close();
    m_db.Close();
}

void frmKopfFusstexte::Aufruf(const QString& modus) {
    m_hinzufuegen->abbrechen();
    m_bearbeiten->abbrechen();
    const bool kopf = modus != QLatin1String("Fusstexte");
    const bool auswahl = modus == QLatin1String("Kopftexte") || modus == QLatin1String("Fusstexte");
    {
        const QSignalBlocker sperre(m_register);
        m_register->setTabEnabled(0, true);
        m_register->setTabEnabled(1, true);
        m_register->setCurrentIndex(kopf ? 0 : 1);
        if (auswahl)
            m_register->setTabEnabled(kopf ? 1 : 0, false);
    }
    cmdVerwenden->setVisible(auswahl);
    ListeOeffnen();
}

bool frmKopfFusstexte::Kopftexte() const {
    return m_register->currentIndex() == 0;
}

QPlainTextEdit* frmKopfFusstexte::Textfeld() const {
    return Kopftexte() ? txtKopftext : txtFusstext;
}

QString frmKopfFusstexte::Spalte() const {
    return Kopftexte() ? QStringLiteral("Kopftext") : QStringLiteral("Fusstext");
}

void frmKopfFusstexte::RegisterGewechselt(int) {
    ListeOeffnen();
}

void frmKopfFusstexte::ListeOeffnen() {
    AenderungVerwerfen(m_rs);
    m_rs.Close();
    m_db.Close();
    try {
        m_db = OpenDatabase();
        m_rs = m_db.OpenRecordset(Kopftexte() ? QStringLiteral("SELECT * FROM Kopftexte")
                                              : QStringLiteral("SELECT * FROM Fusstexte"),
                                  dbOpenDynaset);
    } catch (const DbError& fehler) {
        FehlerProtokollieren(fehler, QStringLiteral("Fehler beim Öffnen der Kopf- und Fußtexte."),
                             QStringLiteral("frmKopfFusstexte.ListeOeffnen"));
    }
    m_navigation->aktualisieren();
    DatensatzAnzeigen();
}

void frmKopfFusstexte::DatensatzAnzeigen() {
    QPlainTextEdit* feld = Textfeld();
    feld->clear();
    bool hatZeile = false;
    try {
        hatZeile = m_rs.isOpen() && m_rs.AbsolutePosition() >= 0;
        if (hatZeile)
            feld->setPlainText(m_rs.Fields(Spalte()).toString());
    } catch (const DbError&) {
        hatZeile = false;
    }
    if (!m_hinzufuegen->aktiv() && !m_bearbeiten->aktiv())
        cmddelete->setEnabled(hatZeile);
    if (!hatZeile)
        m_navigation->aktualisieren();
}

bool frmKopfFusstexte::HinzufuegenBeginnen() {
    Textfeld()->clear();
    Textfeld()->setFocus();
    return true;
}

bool frmKopfFusstexte::HinzufuegenBeenden() {
    const QString text = Textfeld()->toPlainText();
    const bool leer = PflichtfelderPruefen({Textfeld()});
    ListeOeffnen();
    if (leer)
        return true; // nothing stored, back to browsing
    try {
        m_rs.AddNew();
        m_rs.SetField(Spalte(), text);
        m_rs.SetField(QStringLiteral("DatumAnlage"), QDate::currentDate());
        m_rs.SetField(QStringLiteral("DatumAenderung"), QDate::currentDate());
        m_rs.SetField(QStringLiteral("Anwender"), AktuellerAnwender);
        m_rs.Update();
        m_rs.setBookmark(m_rs.LastModified()); // the new text stays shown
    } catch (const DbError& fehler) {
        AenderungVerwerfen(m_rs);
        SchreibfehlerMelden(fehler, QStringLiteral("Fehler beim Anlegen des Textes."),
                            QStringLiteral("frmKopfFusstexte.cmdnew_Click"));
    }
    DatensatzAnzeigen();
    m_navigation->aktualisieren();
    return true;
}

bool frmKopfFusstexte::BearbeitenBeginnen() {
    m_bearbeiteteZeile = -1;
    try {
        if (m_rs.isOpen() && m_rs.AbsolutePosition() >= 0)
            m_bearbeiteteZeile = m_rs.Bookmark();
    } catch (const DbError&) {
        m_bearbeiteteZeile = -1;
    }
    Textfeld()->setFocus();
    return true;
}

bool frmKopfFusstexte::BearbeitenBeenden() {
    const QString text = Textfeld()->toPlainText();
    if (PflichtfelderPruefen({Textfeld()})) {
        DatensatzAnzeigen(); // nothing stored: the stored text is shown again
        return true;
    }
    try {
        if (m_bearbeiteteZeile >= 0) {
            m_rs.setBookmark(m_bearbeiteteZeile);
            m_rs.Edit();
        } else {
            m_rs.AddNew();
            m_rs.SetField(QStringLiteral("DatumAnlage"), QDate::currentDate());
        }
        m_rs.SetField(Spalte(), text);
        m_rs.SetField(QStringLiteral("DatumAenderung"), QDate::currentDate());
        m_rs.SetField(QStringLiteral("Anwender"), AktuellerAnwender);
        m_rs.Update();
        m_rs.setBookmark(m_rs.LastModified());
    } catch (const DbError& fehler) {
        AenderungVerwerfen(m_rs);
        SchreibfehlerMelden(fehler, QStringLiteral("Fehler beim Ändern des Textes."),
                            QStringLiteral("frmKopfFusstexte.cmdbearbeiten_Click"));
    }
    m_bearbeiteteZeile = -1;
    DatensatzAnzeigen();
    m_navigation->aktualisieren();
    return true;
}

void frmKopfFusstexte::Entfernen() {
    if (!m_rs.isOpen() || m_rs.AbsolutePosition() < 0) {
        Meldung(QStringLiteral("Kein Datensatz zum löschen vorhanden!"), Symbol::Information);
        return;
    }
    if (!Frage(QStringLiteral("Datensatz wirklich löschen?"), true))
        return;
    try {
        m_rs.Delete();
    } catch (const DbError& fehler) {
        SchreibfehlerMelden(fehler, QStringLiteral("Fehler beim Entfernen des Textes."),
                            QStringLiteral("frmKopfFusstexte.cmddelete_Click"));
    }
    ListeOeffnen();
}

void frmKopfFusstexte::Verwenden() {
    try {
        if (m_rs.isOpen() && m_rs.AbsolutePosition() >= 0) {
            const QString text = m_rs.Fields(Spalte()).toString(); // Null: ""
            if (TextEmpfaenger* empfaenger = TextEmpfaengerFuer(AufrufendesFormular)) {
                if (Kopftexte())
                    empfaenger->KopftextUebernehmen(text);
                else
                    empfaenger->FusstextUebernehmen(text);
            }
        }
    } catch (const DbError& fehler) {
        FehlerProtokollieren(fehler, QStringLiteral("Fehler beim Übernehmen des Textes."),
                             QStringLiteral("frmKopfFusstexte.cmdVerwenden_Click"));
    }
    FensterSchliessen(this);
}

} // namespace kalvento::masterdata
