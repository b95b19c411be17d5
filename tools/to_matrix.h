// What para_matriz adds to the shared readers: telling a format by the text itself.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "formats.h"

// Guesses the format from the first line that holds anything; false, with the line (from 1, or
// 0 when there is none) and the reason, when no format fits it.
bool detectar_formato(std::string_view texto, formato_de_grafo& achado, int64_t& linha, std::string& erro);
