#include "game/model/old_save_folder.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "game/model/progress_store.h"
#include "game/model/unique_fd.h"

namespace dolvere::model {

namespace fs = std::filesystem;

namespace {

constexpr const char* LOG_PREFIX = "Sauvegarde de Dolvere : ";
// The lock file of the versions that kept the old folder.
constexpr const char* OLD_LOCK = "save.json.lock";

bool present(const fs::path& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

// Whether an older game holds the old folder's lock file now.
bool held_by_an_older_game(const fs::path& folder) {
    UniqueFd fd(::open((folder / OLD_LOCK).c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (!fd.valid()) return false;
    if (::flock(fd.get(), LOCK_SH | LOCK_NB) == 0) return false;
    return errno == EWOULDBLOCK;
}

// Moves one name without ever replacing what is at `to`. A link whose
// target is relative is made again for its new place, so that it still
// points at the same file; any other file moves by rename.
int move_without_replacing(const fs::path& from, const fs::path& to) {
    std::error_code error;
    const fs::path target = fs::read_symlink(from, error);
    if (!error && target.is_relative()) {
        fs::path absolute = (from.parent_path() / target).lexically_normal();
        fs::path again = absolute.lexically_relative(to.parent_path());
        if (again.empty()) again = absolute;
        if (::symlink(again.c_str(), to.c_str()) != 0) return errno;
        return ::unlink(from.c_str()) == 0 ? 0 : errno;
    }
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return errno;
    // A file system without that rename: the folder's lock keeps other games
    // out, so a look before the rename is enough.
    if (present(to)) return EEXIST;
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

// An old folder left with nothing but its empty lock file goes, so that the
// user data folder no longer looks like it holds a second game.
void remove_if_empty(const fs::path& folder) {
    struct stat info {};
    const fs::path lock = folder / OLD_LOCK;
    if (::lstat(lock.c_str(), &info) == 0 && S_ISREG(info.st_mode) && info.st_size == 0) {
        std::error_code error;
        for (const auto& entry : fs::directory_iterator(folder, error)) {
            if (entry.path().filename() != OLD_LOCK) return;
        }
        ::unlink(lock.c_str());
    }
    ::rmdir(folder.c_str());
}

}  // namespace

OldSaveFolder::Outcome OldSaveFolder::move_into(const std::string& user_data_dir, const LogSink& log) {
    auto say = [&](const std::string& line) {
        if (log) log(LOG_PREFIX + line);
    };
    const fs::path folder(user_data_dir);
    const fs::path old = folder / NAME;
    const std::string names[] = {"save.json", ProgressStore::backup_path("save.json")};
    if (!present(old / names[0]) && !present(old / names[1])) return Outcome::nothing;
    if (present(folder / names[0]) || present(folder / names[1])) {
        say("l'ancienne sauvegarde reste dans " + old.string() + ", celle de " + folder.string() + " est chargée");
        return Outcome::both_kept;
    }
    if (held_by_an_older_game(old)) {
        say("une version antérieure du jeu utilise " + old.string() + " : la sauvegarde n'est pas déplacée");
        return Outcome::left;
    }
    // The save first: cut short after it, the next start finds a save here
    // and loads it, the newer of the two.
    for (const std::string& name : names) {
        if (!present(old / name)) continue;
        if (int error = move_without_replacing(old / name, folder / name)) {
            say((old / name).string() + " ne peut être déplacée : " + std::strerror(error));
            return Outcome::left;
        }
    }
    remove_if_empty(old);
    say("sauvegarde déplacée de " + old.string() + " vers " + folder.string());
    return Outcome::moved;
}

}  // namespace dolvere::model
