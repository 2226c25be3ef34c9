#pragma once
// A deterministic demo data set of any size for a freshly installed database: for a first
// look at the program, for tests and for benchmarks.

namespace kalvento::data {
class Database;
}

namespace kalvento::installation {

// The largest size: the numbers of customers and documents are 16-bit.
constexpr int MaximalerDemoUmfang = 32767;

// Writes umfang customers, invoices and credit notes (about ten positions each, every
// processing status), work reports (about five positions each), journal entries and
// appointments over the years 2024 to 2026, and in proportion software products with
// modules, projects with positions, dunning entries, bank turnover, a few sectors, postcodes,
// bank codes and texts, and three users besides "Administrator" (password "demo"). The same
// size always gives the same rows; nothing depends on today's date. The number ranges end
// at the highest numbers used. One transaction: on a failure nothing is written.
// Refuses (EinrichtungsFehler) a size outside 1..32767 and a database that already holds
// customers or documents.
void DemodatenErzeugen(data::Database& db, int umfang);

} // namespace kalvento::installation
