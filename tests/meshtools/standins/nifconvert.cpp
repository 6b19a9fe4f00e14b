// Stand-in for the NIF converter. It records its working folder and its
// arguments in "<program>.log" beside itself, then does what the editor
// relies on: reads each backup and writes the converted file under the name
// it was given, in the working folder.
//   nifconvert <backup.nif> <name.nif> [-a <backup.kf> <name.kf>]
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace fs = std::filesystem;

static bool convert(const std::string &from, const std::string &to)
{
    std::ifstream in(from, std::ios::binary);
    if (!in)
        return false;
    const std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::ofstream out(to, std::ios::binary);
    out << "CONVERTED:" << data;
    return bool(out);
}

int main(int argc, char **argv)
{
    {
        std::ofstream log(std::string(argv[0]) + ".log", std::ios::app);
        log << "cwd=" << fs::current_path().string() << '\n';
        for (int i = 1; i < argc; ++i)
            log << "arg=" << argv[i] << '\n';
        log << "end\n";
    }
    if (argc < 3 || !convert(argv[1], argv[2]))
        return 1;
    if (argc >= 6 && std::string(argv[3]) == "-a" && !convert(argv[4], argv[5]))
        return 1;
    return 0;
}
