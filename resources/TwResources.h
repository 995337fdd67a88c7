#pragma once

#include <QString>

// Our artwork, compiled into the static library twresources. The lookups below
// register the resources themselves; code that opens a ":/..." path directly
// calls InitTwResources() first (the programs do it at the top of main).
void InitTwResources();

// ":/bitmaps/<id>.png": the bitmap resources, by the numbers the program uses.
QString BitmapResourcePath(int id);
// ":/cursors/<id>.png" and ":/icons/<id>.png".
QString CursorResourcePath(int id);
QString IconResourcePath(int id);
// ":/agent/<id>.png": the capture agent's own icons.
QString AgentIconResourcePath(int id);
