#pragma once
// Snapshots and dynasets: the record access the windows are written against.
// A snapshot is a read-only copy of the rows. A dynaset also keeps each row's identity,
// so Edit/AddNew/Update/Delete write back exactly one row of its base table.

#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>

namespace kalvento::data {

enum RecordsetType { dbOpenDynaset = 2, dbOpenSnapshot = 4 };
enum RecordsetOption { dbDenyWrite = 1, dbDenyRead = 2, dbSeeChanges = 512 };

struct RecordsetData;
class Statement;

class Recordset {
public:
    Recordset() = default;
    bool isOpen() const;

    // Null is an invalid QVariant. A value is converted when first read; the reference
    // stays valid until this cursor moves to another row or the result changes.
    const QVariant& Fields(const QString& name) const;
    const QVariant& Fields(int index) const;
    void SetField(const QString& name, const QVariant& value); // only after AddNew/Edit
    int FieldCount() const;
    QString FieldName(int index) const;
    int FieldIndex(const QString& name) const; // -1 when absent; letter case ignored

    void AddNew();
    void Edit();
    void Update();
    void CancelUpdate();
    void Delete();
    bool editing() const;

    void MoveFirst();
    void MoveLast();
    void MoveNext();
    void MovePrevious();
    bool Eof() const; // EOF: moved past the last row

    bool Bof() const; // BOF: moved before the first row
    int RecordCount() const;
    int AbsolutePosition() const; // zero-based; -1 without a current row
    void setAbsolutePosition(int position);

    int Bookmark() const; // identifies the current row within this result and its clones
    void setBookmark(int bookmark);
    int LastModified() const; // bookmark of the row last added or changed
    Recordset Clone() const;  // a second cursor on the same rows

    // Criteria such as "[BLZ]=123" or "[PLZ]='12345'" or "Name = ?" with values;
    // returns true when a row was found (NoMatch is the opposite).
    bool FindFirst(const QString& criteria, const QVariantList& params = {});
    bool NoMatch() const;
    void Requery();
    void Close();

private:
    friend class Database;
    friend class QueryDef;
    struct Cursor;
    explicit Recordset(std::shared_ptr<RecordsetData> data);
    Recordset(std::shared_ptr<RecordsetData> data, std::shared_ptr<Cursor> cursor);
    std::shared_ptr<RecordsetData> m_data;
    std::shared_ptr<Cursor> m_cursor;
    void ensureOpen() const;
    void ensureCurrent() const;
    int currentRowIndex() const;
};

} // namespace kalvento::data
