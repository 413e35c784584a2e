/*
 * Maps a stored failure code to a phrase in two languages and lets lang_text choose between them;
 * codes without their own wording share the last line.
 */
#include "foundation/read_failure_text.h"

#include "foundation/lang.h"

std::string read_failure_text(FileFailure failure) {
    switch (failure) {
        case FileFailure::InUse:
            return lang_text("en uso por otro programa: ciérralo y vuelve a intentarlo",
                             "in use by another program: close it and try again");
        case FileFailure::Missing: return lang_text("no existe", "doesn't exist");
        case FileFailure::TooLarge: return lang_text("es demasiado grande para leerlo", "too large to read");
        case FileFailure::AccessDenied:
            return lang_text("no se puede leer (sin permiso)", "can't be read (no permission)");
        // None lands here too, so success must be ruled out before calling.
        case FileFailure::None:
        case FileFailure::Other: break;
    }
    return lang_text("no se puede leer", "can't be read");
}
