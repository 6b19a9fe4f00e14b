// Stand-in for the lighting program. It records its working folder, its
// arguments and what the NIF held when it started in "<program>.log" beside
// itself, then changes the NIF in place by appending a mark.
//   changelighting <file.nif>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace fs = std::filesystem;

int main(int argc, char **argv)
{
    std::string before;
    if (argc >= 2) {
        std::ifstream in(argv[1], std::ios::binary);
        before.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    {
        std::ofstream log(std::string(argv[0]) + ".log", std::ios::app);
        log << "cwd=" << fs::current_path().string() << '\n';
        for (int i = 1; i < argc; ++i)
            log << "arg=" << argv[i] << '\n';
        log << "found=" << before << '\n';
        log << "end\n";
    }
    if (argc < 2)
        return 1;
    std::ofstream out(argv[1], std::ios::binary | std::ios::app);
    out << ":LIT";
    return out ? 0 : 1;
}
