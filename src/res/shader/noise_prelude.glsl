// What the noise programs share, put before each of them when it is compiled
// (see tools/check_shaders.sh). Textureless noise after Stefan Gustavson and
// Ian McEwan (MIT licence): lattice points are hashed with the permutation
// polynomial (34x + 10)x modulo 289, one coordinate after the other.
uniform vec4 off = vec4(0.0, 0.0, 0.0, 0.0);
uniform vec4 scale = vec4(1.0, 1.0, 1.0, 1.0);

float mod289(float x)
{
    return x - floor(x / 289.0) * 289.0;
}

float permute(float x)
{
    return mod289((34.0 * x + 10.0) * x);
}

// First-order Taylor approximation of 1 / sqrt(r) around the gradients' lengths.
float taylorInvSqrt(float r)
{
    return 1.79284291400159 - 0.85373472095314 * r;
}
