#pragma once

#include "store/fielddefinitions.h"
#include "store/itemrecord.h"
#include "store/itemvalues.h"

#include <QLocale>
#include <QString>
#include <QStringList>

#include <optional>

// What the collector has put in the item editor, as the texts of its
// controls. The dialog and pelmora-cli both go through ItemForm with it, so
// that they share defaults, trimming, checks, messages and the record built.
struct ItemFormValues
{
    int reference = 1;
    QString type;
    QString annee;
    QString etat;
    QString pays;
    // The amount as typed, "." or "," as decimal separator.
    QString cote;
    QString quant;
    QString image;
    QString image2;
    // Line breaks as stored: carriage return and line feed.
    QString remarques;
    // The 11 custom slots, each already in the form its kind writes.
    QStringList custom;
};

namespace ItemForm {

constexpr int kSlots = ItemValue::kCustomCount;
constexpr int kValueCount = ItemValue::kCount;
constexpr int kMinReference = 1;
// The ranges of the editor's spin boxes, which scripts must keep to as well.
constexpr int kMinAnnee = 1;
constexpr int kMaxAnnee = 9999;
constexpr int kMinQuantite = 1;
constexpr int kMaxRemarks = 255;

// The control a failed check sends the collector back to.
enum class Field
{
    Type,
    Annee,
    Etat,
    Pays,
    Cote,
    Quant,
    Image,
    Image2,
    Remarques,
    Slot
};

struct Failure
{
    Field field;
    QString message;
    // Field::Slot only: which custom slot, from 0.
    int slot = -1;
};

// The editor when the program starts: reference 1, the year given, "Bon",
// "France", quantity 1, and each of the collection's slots empty.
ItemFormValues defaults(int year, const FieldDefinitionList& fields, const QString& currency,
                        const QLocale& locale = QLocale());

// 7 gives "007", 42 "042", 137 "137".
QString referenceText(int reference);

// Trims the texts the editor trims (Type, Etat, Année, Cote, Quantité and the
// two photos) and puts a readable Cote in its normal form.
void prepare(ItemFormValues& values, const QLocale& locale = QLocale());

// The first failing check, in the order the collector sees them; after the
// checks of numbers and photos, any text holding a character the folder item
// file cannot store is refused rather than written with a "?", and so is a
// control character (a tab, a line break outside the remarks...).
std::optional<Failure> validate(const ItemFormValues& values);

// The record of an item: the reference text and exactly 19 values. values
// should have been prepared; slots it lacks give empty values.
ItemRecord build(const ItemFormValues& values, const QString& currency);

// The kind that picks a slot's control: anything unknown is Text.
int slotKind(int kind);
// A Numeric slot: general notation, 0 when the box is empty.
QString numericSlot(std::optional<double> number, const QLocale& locale = QLocale());
// A Money slot: general notation, a blank and the symbol; an empty box is 0.
QString moneySlot(std::optional<double> amount, const QString& currency, const QLocale& locale = QLocale());
// What a slot of this kind gives when left in its reset state.
QString emptySlot(int kind, const QString& currency, const QLocale& locale = QLocale());
// A slot's value from a text typed outside the dialog: a number for Numeric
// and Money (either separator), a date of the locale's pattern for Date.
// Empty input gives emptySlot; nothing when the text does not fit the kind.
std::optional<QString> slotFromInput(int kind, const QString& input, const QString& currency,
                                     const QLocale& locale = QLocale());

// Remarks with the editor's line feeds, and back with the stored CR LF.
QString remarksForEditor(const QString& stored);
QString remarksFromEditor(const QString& edited);
// The length of remarks once stored, a line break counting two.
qsizetype storedRemarksLength(const QString& edited);

// How a stored value goes into the slot of an item being modified.
struct SlotFill
{
    bool set = false;  // false: the slot keeps its reset state
    QString text;      // Text and Date slots
    double number = 0; // Numeric and Money slots
};

struct Loaded
{
    ItemFormValues values;
    QList<SlotFill> fills;
};

// Reads an item back into the editor's values. Fails, with the conversion
// error in error, when the reference is not a whole number, the Cote cannot
// be read or the item has fewer than eight values. A custom value that does
// not fit its slot is left out without a word.
bool load(const ItemRecord& item, const FieldDefinitionList& fields, const QString& currency, Loaded& out,
          QString* error, const QLocale& locale = QLocale());

} // namespace ItemForm
