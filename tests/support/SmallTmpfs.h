#pragma once
// SmallTmpfs: a tmpfs of a few pages mounted on a fresh folder while the object
// lives, to make a disk run full for real. Mounting needs root (or the mount
// capability); Mounted() is false where it cannot be done.

#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

class SmallTmpfs {
public:
    explicit SmallTmpfs(std::size_t bytes)
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "polydra-tmpfs-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) return;
        path_ = pattern;
        std::string options = "size=" + std::to_string(bytes) + ",mode=0700";
        mounted_ = ::mount("tmpfs", path_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) == 0;
    }

    SmallTmpfs(const SmallTmpfs&) = delete;
    SmallTmpfs& operator=(const SmallTmpfs&) = delete;

    ~SmallTmpfs()
    {
        if (mounted_) ::umount2(path_.c_str(), MNT_DETACH);
        if (!path_.empty()) ::rmdir(path_.c_str());
    }

    bool Mounted() const { return mounted_; }
    const std::filesystem::path& Path() const { return path_; }

    // Fills what is left with one file, so that the next write meets a full disk.
    void Fill() const
    {
        std::ofstream filler(path_ / "filler", std::ios::binary);
        const std::string block(4096, 'f');
        while (filler.write(block.data(), static_cast<std::streamsize>(block.size()))) {
            filler.flush();
        }
    }

private:
    std::filesystem::path path_;
    bool mounted_ = false;
};
