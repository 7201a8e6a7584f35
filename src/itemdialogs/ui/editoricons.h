#pragma once

#include <QIcon>

// The small pictures of the editor's buttons that the style has no icon for.
namespace EditorIcons {

QIcon calculator();
QIcon calendar();

} // namespace EditorIcons
