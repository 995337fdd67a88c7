#pragma once

#include <QtGlobal>

// What libOrvOnline.so exports to the main program.
#define ORVONLINE_EXPORT Q_DECL_EXPORT

// The online library's value for yes and for success.
constexpr int ORVONLINE_YES = 2112;
