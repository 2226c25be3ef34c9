// German names and the date and time typing aids.

#include "modzeiten.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

using namespace kalvento::workreports;

// Qt Test runs each private slot as one test, and a slot ending in _data supplies the table of
// rows that its namesake without the suffix reads with QFETCH, once per row.
class TestModZeiten : public QObject {
    Q_OBJECT

private slots:
    void monthNames_data();
    void monthNames();
    void monthNumbers_data();
    void monthNumbers();
    void weekdayNameStartsWithSunday();
    void listsAppendAndPresetToday();
    void todayIsGermanDate();
    void dateTypingAid_data();
    void dateTypingAid();
    void timeTypingAid_data();
    void timeTypingAid();
};

void TestModZeiten::monthNames_data() {
    QTest::addColumn<int>("monat");
    QTest::addColumn<QString>("name");
    // Month 0 has a name of its own, while 13 and -1 lie outside 0 to 12 and expect an empty
    // string rather than a failure.
    QTest::newRow("0") << 0 << "Noch Offen";
    QTest::newRow("1") << 1 << "Januar";
    QTest::newRow("3") << 3 << "März";
    QTest::newRow("12") << 12 << "Dezember";
    QTest::newRow("13") << 13 << "";
    QTest::newRow("-1") << -1 << "";
}

void TestModZeiten::monthNames() {
    QFETCH(int, monat);
    QFETCH(QString, name);
    QCOMPARE(MonatName(monat), name);
}

void TestModZeiten::monthNumbers_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("monat");
    // Only the exact spelling with umlaut and capital letter is found; the transcription and the
    // lower-case form give 0, the same value "Noch Offen" yields, so 0 means both "open" and "not
    // a month".
    QTest::newRow("März") << "März" << 3;
    QTest::newRow("ohne Umlaut") << "Maerz" << 0;
    QTest::newRow("klein") << "märz" << 0;
    QTest::newRow("Dezember") << "Dezember" << 12;
    QTest::newRow("Noch Offen") << "Noch Offen" << 0;
}

void TestModZeiten::monthNumbers() {
    QFETCH(QString, name);
    QFETCH(int, monat);
    QCOMPARE(MonatNummer(name), monat);
}

void TestModZeiten::weekdayNameStartsWithSunday() {
    // The first date is a Sunday and the others follow it, so the three checks pin the first,
    // second and last name of a week that starts on Sunday.
    QCOMPARE(WochentagName(QDate(2010, 5, 23)), QString("Sonntag"));
    QCOMPARE(WochentagName(QDate(2010, 5, 24)), QString("Montag"));
    QCOMPARE(WochentagName(QDate(2010, 5, 29)), QString("Samstag"));
}

void TestModZeiten::listsAppendAndPresetToday() {
    const QDate heute = QDate::currentDate();
    QComboBox jahre;
    // The item placed before the call shows that JahreAnzeigen appends: 2003 to 2099 are 97 years,
    // found at indexes 1 to 97.
    jahre.addItem("vorher");
    JahreAnzeigen(&jahre);
    QCOMPARE(jahre.count(), 1 + 97);
    QCOMPARE(jahre.itemText(1), QString("2003"));
    QCOMPARE(jahre.itemText(97), QString("2099"));
    QCOMPARE(jahre.currentText(), QString::number(heute.year()));
    JahreAnzeigen(&jahre); // appends the years again
    QCOMPARE(jahre.count(), 1 + 2 * 97);

    QComboBox tage;
    // The list is filled with seven names starting at Sunday, and the current entry is set to
    // today's weekday.
    WochentageAnzeigen(&tage);
    QCOMPARE(tage.count(), 7);
    QCOMPARE(tage.itemText(0), QString("Sonntag"));
    QCOMPARE(tage.currentText(), WochentagName(heute));

    QComboBox monate;
    // Twelve entries mean that month 0, "Noch Offen", is not offered in the list.
    MonateAnzeigen(&monate);
    QCOMPARE(monate.count(), 12);
    QCOMPARE(monate.currentText(), MonatName(heute.month()));
}

void TestModZeiten::todayIsGermanDate() {
    QLineEdit feld;
    DatumHeuteSetzen(&feld);
    QCOMPARE(feld.text(), QDate::currentDate().toString("dd.MM.yyyy"));
}

void TestModZeiten::dateTypingAid_data() {
    const QString jahr = QString::number(QDate::currentDate().year());
    QTest::addColumn<QString>("vorher");
    QTest::addColumn<int>("taste");
    QTest::addColumn<QString>("nachher");
    QTest::addColumn<int>("cursor");
    // The text already holds the typed key: after two characters a dot is added (cursor 3), and
    // after five the dot and the current year follow, giving ten characters with the cursor at the
    // end.
    QTest::newRow("Tag") << "24" << int(Qt::Key_4) << "24." << 3;
    QTest::newRow("Monat") << "24.05" << int(Qt::Key_5) << "24.05." + jahr << 10;
    QTest::newRow("Rücktaste Qt") << "24" << int(Qt::Key_Backspace) << "24" << 2;
    QTest::newRow("Rücktaste 8") << "24.05" << 8 << "24.05" << 5;
    QTest::newRow("drei Zeichen") << "24." << int(Qt::Key_Period) << "24." << 3;
    QTest::newRow("vier Zeichen") << "24.0" << int(Qt::Key_0) << "24.0" << 4;
}

void TestModZeiten::dateTypingAid() {
    QFETCH(QString, vorher);
    QFETCH(int, taste);
    QFETCH(QString, nachher);
    QFETCH(int, cursor);
    // Constructing the field with text puts the cursor at its end, so rows that leave the text
    // unchanged expect the cursor at the text's length.
    QLineEdit feld(vorher);
    DatumEingabe(taste, &feld);
    QCOMPARE(feld.text(), nachher);
    QCOMPARE(feld.cursorPosition(), cursor);
}

void TestModZeiten::timeTypingAid_data() {
    QTest::addColumn<QString>("vorher");
    QTest::addColumn<int>("taste");
    QTest::addColumn<QString>("nachher");
    // As with dates, the separator is added after the second character, and a backspace or any
    // further digit leaves the text as it was.
    QTest::newRow("Stunden") << "13" << int(Qt::Key_3) << "13:";
    QTest::newRow("Rücktaste") << "13" << 8 << "13";
    QTest::newRow("Minuten") << "13:4" << int(Qt::Key_4) << "13:4";
}

void TestModZeiten::timeTypingAid() {
    QFETCH(QString, vorher);
    QFETCH(int, taste);
    QFETCH(QString, nachher);
    QLineEdit feld(vorher);
    UhrzeitEingabe(taste, &feld);
    QCOMPARE(feld.text(), nachher);
}

// QTEST_MAIN supplies main together with the application object that the combo boxes and line
// edits need.
QTEST_MAIN(TestModZeiten)
#include "tst_modzeiten.moc"
