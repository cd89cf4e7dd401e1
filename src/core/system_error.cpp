/*
 * Turns an errno value into a short French phrase through one switch. The phrases start in lower
 * case and have no final stop, so they can follow a colon in a longer message. The code comes in
 * as an argument and errno is not read here, so a caller must save errno before another call can
 * overwrite it.
 */
#include "core/system_error.h"

#include <cerrno>

namespace dolvere {

std::string system_error_text(int code) {
    switch (code) {
        case EACCES:
        case EPERM: return "accès refusé";
        case ENOENT: return "fichier ou dossier introuvable";
        case ENOSPC: return "plus de place sur le disque";
#ifdef EDQUOT
        // Not every platform defines this code, so the case exists only where the macro does.
        case EDQUOT: return "quota de disque dépassé";
#endif
        case EROFS: return "le disque est en lecture seule";
        case EIO: return "erreur de lecture ou d'écriture sur le disque";
        case EFBIG: return "fichier trop gros";
        case EEXIST: return "le fichier existe déjà";
        case ENOTDIR: return "un élément du chemin n'est pas un dossier";
        case EISDIR: return "c'est un dossier";
        case ENAMETOOLONG: return "nom de fichier trop long";
        case ELOOP: return "trop de liens symboliques";
        case EMFILE:
        case ENFILE: return "trop de fichiers ouverts";
        case EBUSY: return "ressource occupée";
        case EAGAIN: return "ressource momentanément indisponible";
        case EINTR: return "opération interrompue";
        case ENOMEM: return "mémoire insuffisante";
        case EINVAL: return "argument invalide";
        case EXDEV: return "les deux chemins sont sur des disques différents";
        case ENOTEMPTY: return "le dossier n'est pas vide";
        case ENOLCK: return "plus de verrou disponible";
        case ENOSYS:
#if defined(ENOTSUP) && ENOTSUP != ENOSYS
        // Where both names have the same value, a second label would be a duplicate case and would
        // not compile.
        case ENOTSUP:
#endif
            return "opération non prise en charge";
        default: return "erreur du système n° " + std::to_string(code);
    }
}

}  // namespace dolvere
