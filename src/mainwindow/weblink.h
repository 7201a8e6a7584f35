#pragma once

#include "store/itemrecord.h"

#include <QString>
#include <QStringList>

#include <optional>

// A row of the web-address list: the site's name as caption, then its
// address, theme and comment, all kept exactly as typed.
namespace WebLink {

constexpr int kValueCount = 3;
inline const QString kDefaultUrl = QStringLiteral("http://");
inline const QString kDefaultTheme = QStringLiteral("Divers");

// The captions of the web list's columns, the site's name first.
QStringList captions();

// The themes the dialog offers, in order.
QStringList themes();

struct Fields
{
    QString name, url, theme, comment;

    bool operator==(const Fields&) const = default;
};

ItemRecord build(const QString& name, const QString& url, const QString& theme, const QString& comment);

// address with its name and three values replaced; anything else it holds stays.
ItemRecord rewrite(const ItemRecord& address, const Fields& fields);

Fields read(const ItemRecord& address);

// The box a refused address sends the collector back to.
enum class Field
{
    Name,
    Url,
    Theme,
    Comment
};

struct Failure
{
    Field field;
    QString message;
};

// The first missing text, name before address, blanks alone counting as
// missing; then the first text Urls.pml could not store as typed.
std::optional<Failure> validate(const Fields& fields);

} // namespace WebLink
