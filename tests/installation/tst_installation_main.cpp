// Runs the test classes of the installation database in one executable.

#include "tst_berechnungen.h"
#include "tst_rechnungssperre.h"
#include "tst_schema.h"

#include <QCoreApplication>
#include <QTest>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    int fehler = 0;
    {
        SchemaTest schema;
        fehler += QTest::qExec(&schema, argc, argv);
    }
    {
        BerechnungenTest berechnungen;
        fehler += QTest::qExec(&berechnungen, argc, argv);
    }
    {
        RechnungssperreTest sperre;
        fehler += QTest::qExec(&sperre, argc, argv);
    }
    return fehler;
}
