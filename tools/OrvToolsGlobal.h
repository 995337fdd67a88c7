#pragma once

#include <QtGlobal>

// What libOrvTools.so exports to the programs that link it.
#define ORVTOOLS_EXPORT Q_DECL_EXPORT

// The tools library's value for yes and for success.
constexpr int ORVTOOLS_YES = 2112;
