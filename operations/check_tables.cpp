/*
 * Holds the list of content folders and the parser messages paired with an English version and a
 * hint, and words a parser error for the user. friendly_json_error searches the hint table by
 * message text, while json_error_position_text words the place of the error on its own.
 */
#include "foundation/lang.h"
#include "operations/mod_checker.h"

// A row taken out while the count stays the same would leave a null pointer at the end, and one
// too many doesn't compile, so the count changes with the list.
const wchar_t* const ContentJsonFolders[kContentJsonFolderCount] = {
    L"items", L"recipes",   L"furniture", L"farming",      L"fishing",  L"races",    L"skills",
    L"mobs",  L"factions",  L"villagers", L"horde\\hordes", L"dungeons", L"vehicles",
};

// The first column is the search key and has to equal the parser's Spanish message byte for byte;
// after a change of wording there, the row no longer matches.
const JsonErrorHint JsonErrorHints[kJsonErrorHintCount] = {
    {"se esperaba ',' o '}' en el objeto", "expected ',' or '}' in the object",
     "¿falta una coma al final de la línea anterior?", "is a comma missing at the end of the previous line?"},
    {"se esperaba ',' o ']' en el array", "expected ',' or ']' in the array",
     "¿falta una coma entre dos elementos de la lista?", "is a comma missing between two list items?"},
    {"se esperaba el nombre de una clave entre comillas", "expected a key name in quotes",
     "¿sobra una coma antes de '}' o hay dos seguidas?", "is there an extra comma before '}' or two in a row?"},
    {"se esperaba ':' tras la clave", "expected ':' after the key", "cada campo es \"nombre\": valor",
     "each field is \"name\": value"},
    {"cadena sin cerrar", "unclosed string", "falta una comilla \" de cierre", "a closing quote \" is missing"},
    {"fin de archivo inesperado", "unexpected end of file", "¿falta cerrar algún '}' o ']'?",
     "is a '}' or ']' left unclosed?"},
    {"contenido sobrante tras el valor raíz", "extra content after the root value",
     "sobra algo al final: un archivo es un solo {...} o una sola lista [...]",
     "something extra at the end: a file is one {...} or one list [...]"},
    {"valor no reconocido", "unrecognized value", "los textos van entre comillas \"así\"; los decimales, con punto (0.5)",
     "text goes in quotes \"like this\"; decimals use a dot (0.5)"},
    {"literal no reconocido", "unrecognized literal", "sólo valen true, false y null, en minúsculas",
     "only true, false and null, lowercase"},
    {"número mal formado", "malformed number", "los decimales van con punto: 0.5, no 0,5",
     "decimals use a dot: 0.5, not 0,5"},
    {"faltan decimales tras el punto", "missing decimals after the dot", "escribe 1.0 o 1, no 1.",
     "write 1.0 or 1, not 1."},
    {"carácter de control dentro de una cadena", "control character inside a string",
     "un texto no puede partirse en dos líneas", "a text can't span two lines"},
    {"secuencia de escape desconocida", "unknown escape sequence", "para una barra \\ en un texto escribe \\\\",
     "for a backslash \\ in a text write \\\\"},
};

// With the interface in English, "cadena sin cerrar" becomes "unclosed string (a closing quote "
// is missing)".
std::string friendly_json_error(const std::string& message) {
    for (const JsonErrorHint& row : JsonErrorHints)
        if (message == row.message_es)
            return lang_text(row.message_es, row.message_en) + " (" + lang_text(row.hint_es, row.hint_en) + ")";
    // A message with no row goes out as it came, without translation or hint.
    return message;
}

std::string json_error_position_text(const JsonError& error) {
    return lang_text("línea ", "line ") + std::to_string(error.line) + lang_text(", columna ", ", column ") +
           std::to_string(error.column);
}
