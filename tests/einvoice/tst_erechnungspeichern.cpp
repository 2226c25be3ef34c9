// "E-Rechnung speichern …" in the invoice editor's function list and in the invoice preview,
// with scripted answers: the format question, the file dialog and the outcome shown. The XML
// writer is not in yet, so every format ends in its German refusal and no file.
#include "../workreports/arbeitsberichtstest.h"
#include "berichtvorschau.h"
#include "frmrechnung.h"
#include "rechnungsfenster.h"

#include <QPointer>
#include <QPushButton>

using namespace kalvento;
using kalvento::shell::Symbol;
using Art = kalvento::shell::SkriptMeldungsdienst::Art;
using namespace testhilfe;

namespace {

// The invoice editor's fixture with the invoicing windows and a preview hook that keeps the
// last preview for the test.
class ERechnungstest : public Arbeitsberichtstest {
public:
    ERechnungstest() {
        invoicing::RechnungsFensterRegistrieren();
        berichte::VorschauAnzeigen() = [this](QWidget* fenster) {
            delete vorschau;
            vorschau = fenster;
        };
    }
    ~ERechnungstest() { delete vorschau; }
    QPointer<QWidget> vorschau;
};

// Invoice nr of the current year with one position, marked printed when status >= 20.
void RechnungAnlegen(int nr, int status) {
    Ausfuehren(QStringLiteral("INSERT INTO RechnungsKopf (RechnungsNr, RechnungsJahr, Monat, "
                              "KundenNr, MwStJN, Verarbeitungsstatus, DatumAnlage, Anwender) "
                              "VALUES (?, ?, 5, 1, 1, 10, '2026-05-04', 'Tester')"),
               {nr, Jahr()});
    Ausfuehren(QStringLiteral("INSERT INTO RechnungsPositionen (RechnungsNr, RechnungsJahr, "
                              "Position, AnzahlStunden, Stundenlohn, Rabatt, Taetigkeit, MwSt) "
                              "VALUES (?, ?, 1, 1, 100, 0, 'Beratung', 19)"),
               {nr, Jahr()});
    if (status >= 20)
        Ausfuehren(QStringLiteral("UPDATE RechnungsKopf SET Verarbeitungsstatus = ?, GedrucktJN "
                                  "= 1 WHERE RechnungsNr = ? AND RechnungsJahr = ?"),
                   {status, nr, Jahr()});
}

const QString Titel = QStringLiteral("E-Rechnung speichern");

} // namespace

class TestERechnungSpeichern : public QObject {
    Q_OBJECT

    QTemporaryDir m_verzeichnis;

    // Scripts the answers (format "Ja"/"Nein"/"Abbrechen", file or "" for a cancelled dialog),
    // runs the command and checks what was shown and that no file came into being.
    void pruefen(ERechnungstest& u, const std::function<void()>& befehl) {
        QFETCH(QString, format);
        QFETCH(QString, datei);
        QFETCH(int, status);
        QFETCH(QString, meldung);
        QFETCH(bool, adresse);
        Q_UNUSED(status);
        if (adresse) // the customer can receive e-invoices
            Ausfuehren(QStringLiteral("UPDATE Kunden SET EMail = 'einkauf@kunde.example'"));
        const QString pfad = datei.isEmpty() ? QString() : m_verzeichnis.filePath(datei);
        u.skript->leeren();
        u.skript->antworte(format);
        u.skript->antworteDatei(pfad);
        befehl();
        const auto& gezeigt = u.skript->gezeigt();
        QVERIFY(!gezeigt.isEmpty());
        QCOMPARE(gezeigt[0].art, Art::FrageMitAbbrechen);
        QCOMPARE(gezeigt[0].titel, Titel);
        QVERIFY(gezeigt[0].text.contains(QStringLiteral("Ja: ZUGFeRD (PDF)")));
        QVERIFY(gezeigt[0].text.contains(QStringLiteral("Nein: XRechnung (XML)")));
        if (format == QStringLiteral("Abbrechen")) {
            QCOMPARE(gezeigt.size(), 1);
            return;
        }
        QCOMPARE(gezeigt[1].art, Art::DateiSpeichern);
        QVERIFY2(gezeigt[1].text.endsWith(format == QStringLiteral("Ja") ? ".pdf" : ".xml"),
                 qPrintable(gezeigt[1].text));
        if (pfad.isEmpty()) {
            QCOMPARE(gezeigt.size(), 2);
            return;
        }
        QCOMPARE(gezeigt.size(), 3);
        if (meldung.isEmpty()) { // saved
            QCOMPARE(gezeigt[2].symbol, Symbol::Information);
            QFile datei(pfad.contains('.') ? pfad : pfad + QStringLiteral(".pdf"));
            QVERIFY2(datei.open(QIODevice::ReadOnly), qPrintable(gezeigt[2].text));
            QVERIFY(datei.read(5) == (format == QStringLiteral("Ja") ? "%PDF-" : "<?xml"));
            datei.remove();
            return;
        }
        QCOMPARE(gezeigt[2].symbol, Symbol::Fehler);
        QCOMPARE(gezeigt[2].titel, Titel);
        QVERIFY2(gezeigt[2].text.startsWith(
                     QStringLiteral("Die E-Rechnung %1-7 wurde nicht gespeichert.\n").arg(Jahr())),
                 qPrintable(gezeigt[2].text));
        QVERIFY2(gezeigt[2].text.contains(meldung), qPrintable(gezeigt[2].text));
        QVERIFY(!QFile::exists(pfad));
        QVERIFY(!QFile::exists(pfad + QStringLiteral(".pdf")));
        QVERIFY(!QFile::exists(pfad + QStringLiteral(".xml")));
    }

private slots:
    void initTestCase() { QVERIFY(m_verzeichnis.isValid()); }

    void faelle_data() {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("datei");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("meldung"); // part of the refusal; empty: saved
        QTest::addColumn<bool>("adresse");    // the customer has an address for e-invoices
        QTest::newRow("ZUGFeRD") << "Ja"
                                 << "rechnung.pdf" << 20 << "" << true;
        QTest::newRow("XRechnung") << "Nein"
                                   << "rechnung.xml" << 50 << "" << true;
        QTest::newRow("ohne Endung") << "Ja"
                                     << "rechnung" << 20 << "" << true;
        QTest::newRow("Kunde ohne Adresse") << "Ja"
                                            << "rechnung.pdf" << 20 << "beim Kunden 1" << false;
        QTest::newRow("ungedruckt") << "Nein"
                                    << "rechnung.xml" << 10 << "noch nicht gedruckt" << true;
        QTest::newRow("Format abgebrochen") << "Abbrechen"
                                            << "" << 20 << "" << true;
        QTest::newRow("Datei abgebrochen") << "Ja"
                                           << "" << 20 << "" << true;
    }

    // The editor's function list offers the command on the invoice shown.
    void editor_data() { faelle_data(); }
    void editor() {
        QFETCH(int, status);
        ERechnungstest u;
        RechnungAnlegen(7, status);
        auto* f = u.oeffnen<invoicing::frmRechnung>(QStringLiteral("frmRechnung"),
                                                    QStringLiteral("Bearbeiten"));
        QVERIFY(Liste(f, QStringLiteral("cmbFunktion"))
                    ->findText(QStringLiteral("E-Rechnung speichern …")) > 0);
        pruefen(u, [f] { FunktionAusfuehren(f, QStringLiteral("E-Rechnung speichern …")); });
        QCOMPARE(Wert(QStringLiteral("SELECT Verarbeitungsstatus FROM RechnungsKopf")).toInt(),
                 status);
    }

    // The preview of an invoice offers it with the invoice's number and year.
    void vorschau_data() { faelle_data(); }
    void vorschau() {
        QFETCH(int, status);
        ERechnungstest u;
        RechnungAnlegen(7, status);
        berichte::BerichtVorschauDrucken(QStringLiteral("rptRechnung"), false, 1, 7, Jahr(), 0,
                                         QString(), false, 1);
        QVERIFY(u.vorschau);
        auto* knopf = u.vorschau->findChild<QPushButton*>(QStringLiteral("cmdERechnungSpeichern"));
        QVERIFY(knopf);
        QCOMPARE(knopf->text(), QStringLiteral("&E-Rechnung speichern …"));
        pruefen(u, [knopf] { knopf->click(); });
    }

    // Other reports' previews do not offer it.
    void andereVorschauOhneERechnung() {
        ERechnungstest u;
        KopfAnlegen(3, 20);
        berichte::BerichtVorschauDrucken(QStringLiteral("rptArbeitsbericht"), false, 1, 3, Jahr(),
                                         0, QString(), false, 1);
        QVERIFY(u.vorschau);
        QVERIFY(!u.vorschau->findChild<QPushButton*>(QStringLiteral("cmdERechnungSpeichern")));
    }
};

QTEST_MAIN(TestERechnungSpeichern)
#include "tst_erechnungspeichern.moc"
