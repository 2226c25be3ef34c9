// The company record on its real widgets: the first save creates the one row, later saves
// change it, a failed save says so and stores nothing, and the logo is shown from its path.
#include "frmfirmeninfo.h"
#include "stammdatentest.h"

#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTabWidget>

using namespace kalvento;
using namespace kalvento::masterdata;
using kalvento::shell::Symbol;
using testhilfe::Anzahl;
using testhilfe::Ausfuehren;
using testhilfe::Klicken;
using testhilfe::Liste;
using testhilfe::Stammdatentest;
using testhilfe::Waehlen;
using testhilfe::Wert;
using testhilfe::Zeile;

namespace {

// Each form field is reached by its object name "txt(n)"; the assertions below show index 1 holds
// Name, 8 Telefon, 14 Konto, 15 UStNr, 17 IBAN, 18 BIC and 22 Land.
QLineEdit* Txt(QWidget* f, int index) {
    return Zeile(f, QStringLiteral("txt(%1)").arg(index));
}

// Returns the label's text, not its picture, because the form keeps the logo's path there;
// fehlendesLogoBehaeltDenPfad shows the path stays even when no image could be loaded.
QString Logo(QWidget* f) {
    return testhilfe::Steuerelement<QLabel>(f, QStringLiteral("lblLogo"))->text();
}

// Writes a 40×20 solid image and returns its path; the space, umlaut and apostrophe in the file
// name check that such a path survives parameter binding, the label and a later save unchanged.
QString BildAnlegen(const QString& verzeichnis) {
    QImage bild(40, 20, QImage::Format_RGB32);
    bild.fill(Qt::darkBlue);
    const QString pfad = verzeichnis + QStringLiteral("/Logo Ä'.png");
    bild.save(pfad);
    return pfad;
}

} // namespace

// Every slot builds its own Stammdatentest and reads the results back through SQL, so each check
// sees the database and the form exactly as that slot left them.
class TestFrmFirmenInfo : public QObject {
    Q_OBJECT

private slots:
    void leereTabelleErsteSpeicherungLegtAn();
    void ladenZeigtDenDatensatzUndDasLogo();
    void fehlendesLogoBehaeltDenPfad();
    void durchsuchenZeigtDasLogoSpeichertAberNicht();
    void fehlgeschlagenesSpeichernMeldetUndSpeichertNichts_data();
    void fehlgeschlagenesSpeichernMeldetUndSpeichertNichts();
    void postleitzahlNurAusDerListe();
    void bankangabenWerdenGeprueft_data();
    void bankangabenWerdenGeprueft();
    void eRechnungsangabenWerdenGespeichert_data();
    void eRechnungsangabenWerdenGespeichert();
    void felderZeigenDieTexteDesDatensatzesGanz();
    void ungespeicherteAenderungBeimSchliessen_data();
    void ungespeicherteAenderungBeimSchliessen();
};

// Covers both branches of saving: with no row the first save inserts one, and a later save on the
// same form must update it rather than add a second.
void TestFrmFirmenInfo::leereTabelleErsteSpeicherungLegtAn() {
    Stammdatentest umgebung;
    // Removing every address row makes the form start from its defaults, which the next checks pin
    // down.
    Ausfuehren(QStringLiteral("DELETE FROM Adressen"));
    auto* f = umgebung.oeffnen<frmFirmenInfo>(QStringLiteral("frmFirmenInfo"));
    QCOMPARE(f->windowTitle(), QStringLiteral("Firmenstamm"));
    QCOMPARE(testhilfe::Steuerelement<QTabWidget>(f, QString())->tabText(0),
             QStringLiteral("Stammdaten"));
    QCOMPARE(Liste(f, QStringLiteral("cmbAnrede"))->currentText(), QStringLiteral("Firma"));
    QCOMPARE(Txt(f, 1)->text(), QString());
    // The web field defaults to the bare scheme, and the SELECT below shows that this default is
    // stored as it stands rather than treated as empty.
    QCOMPARE(Txt(f, 11)->text(), QStringLiteral("http://"));
    QCOMPARE(Txt(f, 19)->text(),
             QStringLiteral("Gemäß § 19 UStG wird keine Umsatzsteuer berechnet."));

    // The ampersand, umlaut and apostrophe must come back byte for byte, so the name cannot reach
    // the database through hand-built SQL text.
    Txt(f, 1)->setText(QStringLiteral("Kühn & O'Hara GmbH"));
    Txt(f, 15)->setText(QStringLiteral("DE123456789"));
    Liste(f, QStringLiteral("cmbPLZ"))->setEditText(QStringLiteral("50667"));
    Liste(f, QStringLiteral("cmbORT"))->setEditText(QStringLiteral("Köln"));
    Liste(f, QStringLiteral("cmbBranche"))
        ->setCurrentText(QStringLiteral("Softwareentwicklung und IT-Dienstleistungen"));
    testhilfe::Steuerelement<QPlainTextEdit>(f, QStringLiteral("txtBemerkung"))
        ->setPlainText(QStringLiteral("Zeile 1\nZeile 2"));
    Klicken(f, QStringLiteral("cmdSpeichern"));
    QCOMPARE(umgebung.skript->letzte().text,
             QStringLiteral("Firmenstammdaten erfasst / geändert!"));
    QCOMPARE(umgebung.skript->letzte().symbol, Symbol::Information);
    QCOMPARE(Anzahl(QStringLiteral("Adressen")), 1);
    // In SQL a NULL operand makes the whole || chain NULL, so one matching string proves every
    // listed column was written, with the sector text stored as its key 1.
    QCOMPARE(Wert(QStringLiteral("SELECT Anrede || '|' || Name || '|' || plz || '|' || Ort || '|' "
                                 "|| UStNr || '|' || BranchenID || '|' || Internet || '|' || "
                                 "Bemerkungen FROM Adressen"))
                 .toString(),
             QStringLiteral("Firma|Kühn & O'Hara GmbH|50667|Köln|DE123456789|1|http://|"
                            "Zeile 1\nZeile 2"));

    Txt(f, 8)->setText(QStringLiteral("0221/1"));
    // The first entry of the sector list stands for no sector; choosing it must store NULL, not an
    // index or key 0.
    Liste(f, QStringLiteral("cmbBranche"))->setCurrentIndex(0); // none
    Klicken(f, QStringLiteral("cmdSpeichern"));
    QCOMPARE(Anzahl(QStringLiteral("Adressen")), 1);
    QCOMPARE(Wert(QStringLiteral("SELECT Telefon FROM Adressen")).toString(),
             QStringLiteral("0221/1"));
    // An invalid value from Wert means the column read back as NULL.
    QVERIFY(!Wert(QStringLiteral("SELECT BranchenID FROM Adressen")).isValid());
}

void TestFrmFirmenInfo::ladenZeigtDenDatensatzUndDasLogo() {
    Stammdatentest umgebung;
    const QString bild = BildAnlegen(umgebung.verzeichnis());
    // The path is bound to the placeholder, so the apostrophe in the file name needs no quoting.
    Ausfuehren(QStringLiteral("UPDATE Adressen SET Anrede = 'Dr.', Name = 'Büro Ünal', "
                              "Konto = '0815', logo = ?, BranchenID = 1"),
               {bild});
    auto* f = umgebung.oeffnen<frmFirmenInfo>(QStringLiteral("frmFirmenInfo"));
    QCOMPARE(Liste(f, QStringLiteral("cmbAnrede"))->currentText(), QStringLiteral("Dr."));
    QCOMPARE(Txt(f, 1)->text(), QStringLiteral("Büro Ünal"));
    QCOMPARE(Txt(f, 14)->text(), QStringLiteral("0815"));
    QCOMPARE(Liste(f, QStringLiteral("cmbBranche"))->currentText(),
             QStringLiteral("Softwareentwicklung und IT-Dienstleistungen"));
    // Loading shows the stored path on the label and flags the logo as loaded because the file
    // exists.
    QCOMPARE(Logo(f), bild);
    QVERIFY(f->logoGeladen());
    // A successful load must show no message at all.
    QCOMPARE(umgebung.skript->anzahl(), 0);
}

// A stored path to a file that does not exist is neither cleared nor reported: the label keeps it,
// logoGeladen is false, and saving writes the same path back.
void TestFrmFirmenInfo::fehlendesLogoBehaeltDenPfad() {
    Stammdatentest umgebung;
    const QString fehlt = umgebung.verzeichnis() + QStringLiteral("/weg.bmp");
    Ausfuehren(QStringLiteral("UPDATE Adressen SET logo = ?"), {fehlt});
    auto* f = umgebung.oeffnen<frmFirmenInfo>(QStringLiteral("frmFirmenInfo"));
    QCOMPARE(Logo(f), fehlt);
    QVERIFY(!f->logoGeladen());
    QCOMPARE(umgebung.skript->anzahl(), 0);
    Klicken(f, QStringLiteral("cmdSpeichern"));
    QCOMPARE(Wert(QStringLiteral("SELECT logo FROM Adressen")).toString(), fehlt);
}

// Choosing a file only changes the form; the stored logo moves to the new path only when
// cmdSpeichern is pressed.
void TestFrmFirmenInfo::durchsuchenZeigtDasLogoSpeichertAberNicht() {
    Stammdatentest umgebung;
    const QString bild = BildAnlegen(umgebung.verzeichnis());
    const QVariant vorher = Wert(QStringLiteral("SELECT logo FROM Adressen"));
    auto* f = umgebung.oeffnen<frmFirmenInfo>(QStringLiteral("frmFirmenInfo"));
    // Queues the answer the scripted file dialog gives to the next browse click.
    umgebung.skript->antworteDatei(bild);
    Klicken(f, QStringLiteral("cmdDurchsuchen"));
    QCOMPARE(Logo(f), bild);
    QVERIFY(f->logoGeladen());
    // Compared as a QVariant, so a NULL logo before the click must still be NULL afterwards.
    QCOMPARE(Wert(QStringLiteral("SELECT logo FROM Adressen")), vorher);
    Klicken(f, QStringLiteral("cmdDurchsuchen")); // cancelled: nothing changes
    QCOMPARE(Logo(f), bild);
    Klicken(f, QStringLiteral("cmdSpeichern"));
    QCOMPARE(Wert(QStringLiteral("SELECT logo FROM Adressen")).toString(), bild);
    // The static filter offered by the file dialog must include PNG, the format BildAnlegen
    // writes.
    QVERIFY(frmFirmenInfo::LogoFilter().contains(QStringLiteral("*.png")));
}

void TestFrmFirmenInfo::fehlgeschlagenesSpeichernMeldetUndSpeichertNichts_data() {
    // Each row names a statement run after the form has loaded, so that the following save fails.
    QTest::addColumn<QString>("stoerung");
    // Renaming moves the existing row away, so the form's save finds no Adressen table.
    QTest::newRow("Tabelle fehlt") << "ALTER TABLE Adressen RENAME TO AdressenWeg";
    // The loaded record still points to sector 1; emptying Branchen leaves that sector gone when
    // the save runs.
    QTest::newRow("Branche inzwischen gelöscht") << "DELETE FROM Branchen";
}

// A failed save must return false, show exactly one error message, leave the stored name "Alt" and
// write one Logbuch entry naming the save handler.
void TestFrmFirmenInfo::fehlgeschlagenesSpeichernMeldetUndSpeichertNichts() {
    QFETCH(QString, stoerung);
    Stammdatentest umgebung;
    Ausfuehren(QStringLiteral("UPDATE Adressen SET Name = 'Alt', BranchenID = 1"));
    auto* f = umgebung.oeffnen<frmFirmenInfo>(QStringLiteral("frmFirmenInfo"));
    Txt(f, 1)->setText(QStringLiteral("Neu"));
    Ausfuehren(stoerung);
    QVERIFY(!f->Speichern());
    QCOMPARE(umgebung.skript->anzahl(), 1);
    QVERIFY(umgebung.skript->letzte().text.startsWith(
        QStringLiteral("Die Firmenstammdaten konnten nicht gespeichert werden.")));
    QCOMPARE(umgebung.skript->letzte().symbol, Symbol::Fehler);
    // After the rename the untouched row lives under the new table name, so the name is read back
    // from there.
    const QString tabelle = stoerung.contains(QStringLiteral("RENAME"))
                                ? QStringLiteral("AdressenWeg")
                                : QStringLiteral("Adressen");
    QCOMPARE(Wert(QStringLiteral("SELECT Name FROM ") + tabelle).toString(), QStringLiteral("Alt"));
    QCOMPARE(
        Anzahl(QStringLiteral("Logbuch WHERE Funktionsname = 'frmFirmenInfo.cmdSpeichern_Click'")),
        1);
}

// A wrong IBAN or BIC is refused before anything is stored; a right one is kept without
// spaces in capitals.
void TestFrmFirmenInfo::bankangabenWerdenGeprueft_data() {
    // Each row gives the typed IBAN and BIC, the start of the expected refusal and the stored
    // "IBAN|BIC".
    QTest::addColumn<QString>("iban");
    QTest::addColumn<QString>("bic");
    QTest::addColumn<QString>("meldung"); // empty: stored
    QTest::addColumn<QString>("gespeichert");
    // Lower case and spaces are accepted and stored as capitals without spaces.
    QTest::newRow("gültig mit Leerzeichen") << "de89 3704 0044 0532 0130 00"
                                            << "cobadeffxxx"
                                            << ""
                                            << "DE89370400440532013000|COBADEFFXXX";
    QTest::newRow("Prüfziffer falsch") << "DE88 3704 0044 0532 0130 00"
                                       << ""
                                       << "Die IBAN"
                                       << "";
    QTest::newRow("BIC zu kurz") << ""
                                 << "COBADE"
                                 << "Der BIC"
                                 << "";
    // Leaving both empty is allowed; IFNULL makes NULL and '' read alike, so "|" is expected
    // either way.
    QTest::newRow("beides leer") << ""
                                 << ""
                                 << ""
                                 << "|";
}

void TestFrmFirmenInfo::bankangabenWerdenGeprueft() {
    QFETCH(QString, iban);
    QFETCH(QString, bic);
    QFETCH(QString, meldung);
    QFETCH(QString, gespeichert);
    Stammdatentest umgebung;
    // Clearing IBAN and BIC and setting the name to "Alt" lets a refused save be recognised
    // because the name has not changed.
    Ausfuehren(QStringLiteral("UPDATE Adressen SET Name = 'Alt', IBAN = NULL, BIC = NULL"));
    auto* f = umgebung.oeffnen<frmFirmenInfo>(QStringLiteral("frmFirmenInfo"));
    // The name is changed too, so a refused save shows up as "Alt" still stored, proving the check
    // happens before any write.
    Txt(f, 1)->setText(QStringLiteral("Neu"));
    Txt(f, 17)->setText(iban);
    Txt(f, 18)->setText(bic);
    // Speichern returns true exactly when no refusal message is expected.
    QCOMPARE(f->Speichern(), meldung.isEmpty());
    if (!meldung.isEmpty()) {
        // On failure the actual message is printed, so a wrong text is visible in the test log.
        QVERIFY2(umgebung.skript->letzte().text.startsWith(meldung),
                 qPrintable(umgebung.skript->letzte().text));
        QCOMPARE(umgebung.skript->letzte().symbol, Symbol::Fehler);
        QCOMPARE(Wert(QStringLiteral("SELECT Name FROM Adressen")).toString(),
                 QStringLiteral("Alt"));
        return;
    }
    QCOMPARE(Wert(QStringLiteral("SELECT IFNULL(IBAN, '') || '|' || IFNULL(BIC, '') FROM Adressen"))
                 .toString(),
             gespeichert);
    f->Laden(); // shown again in groups of four
    // Only the valid row has a non-empty IBAN, so a single expected spelling, split into groups of
    // four, covers every stored case.
    QCOMPARE(Txt(f, 17)->text(),
             iban.isEmpty() ? QString() : QStringLiteral("DE89 3704 0044 0532 0130 00"));
}

// The contact person, the electronic address and the country code e-invoices carry are
// stored and shown again; a country code that is none is refused before anything is stored.
void TestFrmFirmenInfo::eRechnungsangabenWerdenGespeichert_data() {
    // "at" is stored as "AT", an empty code is stored as "DE", and "D1" is refused.
    QTest::addColumn<QString>("land");
    QTest::addColumn<QString>("gespeichert"); // empty: refused
    QTest::newRow("Ländercode") << "at"
                                << "AT";
    QTest::newRow("leer") << ""
                          << "DE";
    QTest::newRow("kein Ländercode") << "D1"
                                     << "";
}

void TestFrmFirmenInfo::eRechnungsangabenWerdenGespeichert() {
    QFETCH(QString, land);
    QFETCH(QString, gespeichert);
    Stammdatentest umgebung;
    // Starting from a NULL contact person lets a refused save be detected by the column staying
    // NULL.
    Ausfuehren(QStringLiteral("UPDATE Adressen SET Ansprechpartner = NULL"));
    auto* f = umgebung.oeffnen<frmFirmenInfo>(QStringLiteral("frmFirmenInfo"));
    Txt(f, 20)->setText(QStringLiteral("Anna Muster"));
    Txt(f, 21)->setText(QStringLiteral("rechnung@firma.example"));
    Txt(f, 22)->setText(land);
    // The contact person and address are typed into fields 20 and 21; Speichern succeeds exactly
    // when a code is expected to be stored.
    QCOMPARE(f->Speichern(), !gespeichert.isEmpty());
    if (gespeichert.isEmpty()) {
        // The refusal must name the country code so the user knows which field to correct.
        QVERIFY(umgebung.skript->letzte().text.contains(QStringLiteral("Ländercode")));
        QVERIFY(Wert(QStringLiteral("SELECT Ansprechpartner FROM Adressen")).isNull());
        return;
    }
    QCOMPARE(Wert(QStringLiteral("SELECT Ansprechpartner || '|' || ElektronischeAdresse || '|' "
                                 "|| Land FROM Adressen"))
                 .toString(),
             QStringLiteral("Anna Muster|rechnung@firma.example|") + gespeichert);
    // Reloading must show the normalised code, for example "AT" for typed "at".
    f->Laden();
    QCOMPARE(Txt(f, 22)->text(), gespeichert);
}

// The postcode list stays empty until cmdEinlesen loads the PLZ table; from then on choosing a
// postcode fills the town and choosing a town fills the postcode.
void TestFrmFirmenInfo::postleitzahlNurAusDerListe() {
    Stammdatentest umgebung;
    Ausfuehren(QStringLiteral("INSERT INTO PLZ (plz, Ort, Vorwahl) VALUES ('53111', 'Bonn', "
                              "'0228'), ('50667', 'Köln', '0221')"));
    auto* f = umgebung.oeffnen<frmFirmenInfo>(QStringLiteral("frmFirmenInfo"));
    QComboBox* plz = Liste(f, QStringLiteral("cmbPLZ"));
    QComboBox* ort = Liste(f, QStringLiteral("cmbORT"));
    QCOMPARE(plz->count(), 0);
    const QString telefon = Txt(f, 8)->text();
    plz->setEditText(QStringLiteral("53111"));
    // Return in the combo's edit field triggers no lookup, so the town must not become "Bonn".
    QTest::keyClick(plz->lineEdit(), Qt::Key_Return); // typing alone looks nothing up
    QVERIFY(ort->currentText() != QStringLiteral("Bonn"));
    Klicken(f, QStringLiteral("cmdEinlesen"));
    QCOMPARE(plz->count(), 2);
    Waehlen(plz, QStringLiteral("53111"));
    QCOMPARE(ort->currentText(), QStringLiteral("Bonn"));
    Waehlen(ort, QStringLiteral("Köln"));
    QCOMPARE(plz->currentText(), QStringLiteral("50667"));
    // Although the PLZ rows carry a dialling code, the phone field keeps the value it had before.
    QCOMPARE(Txt(f, 8)->text(), telefon); // no dialling code here
}

// A long sector name must not take the width the address, mail and web fields need.
void TestFrmFirmenInfo::felderZeigenDieTexteDesDatensatzesGanz() {
    Stammdatentest umgebung;
    Ausfuehren(QStringLiteral("UPDATE Adressen SET EMail = 'info@brennwald-software.example', "
                              "Internet = 'http://www.brennwald-software.example', "
                              "Name = 'Brennwald Software und Beratung GmbH', BranchenID = 1"));
    // The window must really be shown, otherwise widget sizes are not laid out and the width check
    // means nothing.
    QVERIFY(umgebung.anzeigen());
    auto* f = umgebung.oeffnen<frmFirmenInfo>(QStringLiteral("frmFirmenInfo"));
    // Widths are only final once the window is exposed on screen.
    QVERIFY(QTest::qWaitForWindowExposed(f));
    for (int index : {1, 2, 3, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}) {
        QLineEdit* feld = Txt(f, index);
        // The usable text width is the contents width minus text margins and 4 pixels; a 300-pixel
        // field without text margins leaves 296 pixels.
        const int platz = feld->contentsRect().width() - feld->textMargins().left() -
                          feld->textMargins().right() - 4; // the line edit's inner margins
        // On failure the field's name and text are printed, so the truncated field can be found.
        QVERIFY2(feld->fontMetrics().horizontalAdvance(feld->text()) <= platz,
                 qPrintable(feld->objectName() + QStringLiteral(": ") + feld->text()));
    }
}

// Closing with a typed name or a chosen logo not stored asks "Änderungen speichern?":
// "Abbrechen" keeps the window and the change, "Nein" closes without storing, "Ja" stores.
// Closing after storing asks nothing.
void TestFrmFirmenInfo::ungespeicherteAenderungBeimSchliessen_data() {
    // Two kinds of change times three answers give six rows, named for example "Logo Nein".
    QTest::addColumn<bool>("logo"); // the logo instead of the name
    QTest::addColumn<QString>("antwort");
    for (bool logo : {false, true})
        for (const char* antwort : {"Abbrechen", "Nein", "Ja"})
            QTest::addRow("%s %s", logo ? "Logo" : "Name", antwort)
                << logo << QString::fromUtf8(antwort);
}

// Closes the window through the MDI area with an unsaved change and checks the question, whether
// the window survives and what is stored for each answer.
void TestFrmFirmenInfo::ungespeicherteAenderungBeimSchliessen() {
    QFETCH(bool, logo);
    QFETCH(QString, antwort);
    Stammdatentest umgebung;
    const QString bild = BildAnlegen(umgebung.verzeichnis());
    // Starting from name "Alt" and no logo gives a known stored value to compare with after
    // closing.
    Ausfuehren(QStringLiteral("UPDATE Adressen SET Name = 'Alt', logo = NULL"));
    auto* f = umgebung.oeffnen<frmFirmenInfo>(QStringLiteral("frmFirmenInfo"));
    // The QPointer becomes null once the window is deleted, which tells whether closing went
    // through.
    QPointer<QWidget> fenster = f;
    // Reads whichever column this row changes; IFNULL turns a missing logo into "" so it compares
    // as a string.
    const auto gespeichert = [logo] {
        return Wert(logo ? QStringLiteral("SELECT IFNULL(logo, '') FROM Adressen")
                         : QStringLiteral("SELECT Name FROM Adressen"))
            .toString();
    };
    const QString vorher = gespeichert();
    QString neu;
    if (logo) {
        umgebung.skript->antworteDatei(bild);
        Klicken(f, QStringLiteral("cmdDurchsuchen"));
        neu = bild;
    } else {
        // Moves the cursor to the end without selecting, so the typed keys append to "Alt" and
        // give "Alt und Neu".
        Txt(f, 1)->end(false);
        // Real key clicks go through the line edit's input handling, unlike setText.
        QTest::keyClicks(Txt(f, 1), QStringLiteral(" und Neu"));
        neu = QStringLiteral("Alt und Neu");
    }
    // Clearing the recorded messages makes the close question the first one, read below with
    // value(0).
    umgebung.skript->leeren();
    umgebung.skript->antworte(antwort);
    umgebung.bereich.closeAllSubWindows();
    // Deleting a closed window is deferred; delivering the posted DeferredDelete events now makes
    // the QPointer check below reliable.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // value(0) yields an empty entry if no question was shown, so a missing question fails the
    // comparison rather than crashing.
    QCOMPARE(umgebung.skript->gezeigt().value(0).text, QStringLiteral("Änderungen speichern?"));
    QCOMPARE(umgebung.skript->gezeigt().value(0).art,
             kalvento::shell::SkriptMeldungsdienst::Art::FrageMitAbbrechen);
    const bool bleibt = antwort == QLatin1String("Abbrechen");
    // Only "Abbrechen" keeps the window open; "Nein" and "Ja" both let it close.
    QCOMPARE(fenster.isNull(), !bleibt);
    QCOMPARE(gespeichert(), antwort == QLatin1String("Ja") ? neu : vorher);
    if (!bleibt)
        return;
    // After cancelling, the unsaved change is still in the form.
    QCOMPARE(logo ? Logo(f) : Txt(f, 1)->text(), neu);
    // Stored with its button, the window closes without a question.
    Klicken(f, QStringLiteral("cmdSpeichern"));
    umgebung.skript->leeren();
    umgebung.bereich.closeAllSubWindows();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // After the explicit save there is nothing unsaved, so the window closes and no message is
    // recorded.
    QVERIFY(fenster.isNull());
    QCOMPARE(umgebung.skript->anzahl(), 0);
    QCOMPARE(gespeichert(), neu);
}

// Builds the test executable's main, which creates the application object and runs each private
// slot in order.
QTEST_MAIN(TestFrmFirmenInfo)
#include "tst_frmfirmeninfo.moc"
