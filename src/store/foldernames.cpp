/*
 * Checks a proposed folder name against what both its item file and its line in the tree file can
 * hold, and words the refusal. check applies its rules in a fixed order, so the first rule that
 * fails decides the Problem and its message. isSafeFileName is the narrower test used for names
 * read from a file.
 */
#include "store/foldernames.h"

#include "store/codec.h"

namespace FolderNames {

const QString kForbiddenMessage =
    QStringLiteral("Un nom de dossier ne peut pas contenir l'un des caractères :  \\ / : * ? \" < > |");

// Returns false at the first of the nine characters; an empty name passes.
bool validir(QStringView name)
{
    for (QChar c : name)
        switch (c.unicode()) {
        case u'\\':
        case u'/':
        case u':':
        case u'*':
        case u'?':
        case u'"':
        case u'<':
        case u'>':
        case u'|':
            return false;
        default:
            break;
        }
    return true;
}

Problem check(QStringView name)
{
    if (name.isEmpty())
        return Problem::Empty;
    // "." and ".." are reported as Forbidden, the same as the nine characters.
    if (!validir(name) || name == u"." || name == u"..")
        return Problem::Forbidden;
    // Only the first character is tested; blanks later in the name, or at its end, pass this rule.
    if (name.front() == u' ' || name.front() == u'\t')
        return Problem::LeadingBlank;
    // An inner TAB would survive the tree file but could never name the folder's file.
    for (QChar c : name)
        if (c.unicode() < 0x20)
            return Problem::LineBreak;
    // Because of the order, a name with both a control character and an unencodable one reports
    // LineBreak.
    if (!Cp1252::canEncode(name))
        return Problem::NotEncodable;
    // Counted in UTF-8 bytes against 241: 120 "é" take 240 bytes and pass, 121 take 242 and are
    // refused.
    if (name.toString().toUtf8().size() > kMaxNameBytes)
        return Problem::TooLong;
    return Problem::None;
}

bool isSafeFileName(QStringView name)
{
    // Skips the blank, encoding and length rules; it keeps only what holds the name to a single
    // path component inside the directory.
    if (name.isEmpty() || !validir(name) || name == u"." || name == u"..")
        return false;
    for (QChar c : name)
        if (c.unicode() < 0x20)
            return false;
    return true;
}

QString message(Problem problem, QStringView name)
{
    switch (problem) {
    case Problem::None:
    // Empty has no message, so an empty field is refused without text.
    case Problem::Empty:
        return {};
    case Problem::Forbidden:
        return kForbiddenMessage;
    case Problem::LeadingBlank:
        return QStringLiteral("Un nom de dossier ne peut pas commencer par un espace ou une tabulation.");
    case Problem::LineBreak:
        return QStringLiteral("Un nom de dossier ne peut pas contenir de tabulation, de saut de ligne ni de "
                              "caractère de contrôle.");
    case Problem::NotEncodable:
        return QStringLiteral("Le caractère « %1 » ne peut pas être utilisé dans un nom de dossier.")
            .arg(Cp1252::firstUnencodable(name));
    case Problem::TooLong:
        return QStringLiteral(
                   "Ce nom de dossier est trop long : il ne peut pas dépasser %1 caractères, une lettre "
                   "accentuée en comptant deux.")
            .arg(kMaxNameBytes);
    }
    // Reached only for a value outside the listed enumerators.
    return {};
}

} // namespace FolderNames
