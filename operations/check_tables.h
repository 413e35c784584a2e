/*
 * Defines two tables fixed at compile time: the content folders, and the hints for parser errors
 * keyed by JsonErrorCode. Being inline constexpr, each is one object however many sources include
 * the header, and needs no setup before use. CheckWork::folder_documents is keyed by row of the
 * folder list, so a row number means something only against this order.
 */
#pragma once
// The checker's fixed tables.
#include <array>
#include <string_view>

#include "foundation/json_parser.h"

// The folders under mods whose .json files the game reads as content, as path
// keys (lower case, one backslash).
inline constexpr std::array<std::wstring_view, 13> ContentJsonFolders = {
    L"items", L"recipes",   L"furniture", L"farming",       L"fishing",  L"races",    L"skills",
    L"mobs",  L"factions",  L"villagers", L"horde\\hordes", L"dungeons", L"vehicles",
};

// A parser error in English beside the parser's own Spanish message
// (json_error_message), with a hint for the user in both languages.
struct JsonErrorHint {
    // The key of the row: matching by code keeps the hint when the parser's wording changes.
    JsonErrorCode code;
    // The texts are pointers to string literals, which live as long as the program, so a row owns
    // nothing.
    const char* message_en;
    const char* hint_es;
    const char* hint_en;
};

inline constexpr std::array<JsonErrorHint, 13> JsonErrorHints = {{
    {JsonErrorCode::ExpectedCommaOrBrace, "expected ',' or '}' in the object",
     "¿falta una coma al final de la línea anterior?", "is a comma missing at the end of the previous line?"},
    {JsonErrorCode::ExpectedCommaOrBracket, "expected ',' or ']' in the array",
     "¿falta una coma entre dos elementos de la lista?", "is a comma missing between two list items?"},
    {JsonErrorCode::ExpectedKey, "expected a key name in quotes", "¿sobra una coma antes de '}' o hay dos seguidas?",
     "is there an extra comma before '}' or two in a row?"},
    {JsonErrorCode::ExpectedColon, "expected ':' after the key", "cada campo es \"nombre\": valor",
     "each field is \"name\": value"},
    {JsonErrorCode::UnclosedString, "unclosed string", "falta una comilla \" de cierre", "a closing quote \" is missing"},
    {JsonErrorCode::UnexpectedEnd, "unexpected end of file", "¿falta cerrar algún '}' o ']'?",
     "is a '}' or ']' left unclosed?"},
    {JsonErrorCode::TrailingContent, "extra content after the root value",
     "sobra algo al final: un archivo es un solo {...} o una sola lista [...]",
     "something extra at the end: a file is one {...} or one list [...]"},
    {JsonErrorCode::UnknownValue, "unrecognized value",
     "los textos van entre comillas \"así\"; los decimales, con punto (0.5)",
     "text goes in quotes \"like this\"; decimals use a dot (0.5)"},
    {JsonErrorCode::UnknownLiteral, "unrecognized literal", "sólo valen true, false y null, en minúsculas",
     "only true, false and null, lowercase"},
    {JsonErrorCode::MalformedNumber, "malformed number", "los decimales van con punto: 0.5, no 0,5",
     "decimals use a dot: 0.5, not 0,5"},
    {JsonErrorCode::MissingDecimals, "missing decimals after the dot", "escribe 1.0 o 1, no 1.",
     "write 1.0 or 1, not 1."},
    {JsonErrorCode::ControlCharacter, "control character inside a string", "un texto no puede partirse en dos líneas",
     "a text can't span two lines"},
    {JsonErrorCode::UnknownEscape, "unknown escape sequence", "para una barra \\ en un texto escribe \\\\",
     "for a backslash \\ in a text write \\\\"},
}};
