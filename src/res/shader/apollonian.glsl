// Apollonian gasket: points are inverted in three circles and mirrored at the
// x axis until they leave them; the count and the final distance colour the
// preview in the program's own colours. The off-screen render encodes the
// same count instead, one palette cycle per 20 inversions.
// gray and encodeValue come from output_prelude.glsl.
uniform vec2 iResolution = vec2(1.0, 1.0);
uniform vec4 iMouse = vec4(0.0, 0.0, 0.0, 0.0);
uniform vec2 off = vec2(0.0, 0.0);
uniform float zoom = 1.0;

const int MAX_STEPS = 50;
const float PI = 3.14159265;

vec2 complexMul(vec2 a, vec2 b)
{
    return vec2(a.x * b.x - a.y * b.y, a.x * b.y + a.y * b.x);
}

vec2 complexDiv(vec2 a, vec2 b)
{
    return complexMul(a, vec2(b.x, -b.y)) / dot(b, b);
}

// Inverts p in the circle when p lies inside it; true when it did.
bool invertIn(inout vec2 p, vec2 centre, float radius)
{
    vec2 d = p - centre;
    float d2 = dot(d, d);
    if (d2 >= radius * radius)
        return false;
    p = d * radius * radius / d2 + centre;
    return true;
}

void main()
{
    vec2 z = (2.0 * gl_TexCoord[0].st - vec2(1.0)) / zoom - off;
    vec2 m = vec2(0.0);
    if (iMouse.xy != vec2(0.0))
        m = 2.0 * iMouse.xy / iResolution.y - vec2(iResolution.x / iResolution.y, 1.0);
    m *= 5.0;
    z = complexDiv(z - m, complexMul(vec2(m.x, -m.y), z) - vec2(1.0, 0.0));

    int k = 0;
    for (; k < MAX_STEPS; ++k) {
        if (!invertIn(z, vec2(0.0, 0.2), 0.2) && !invertIn(z, vec2(0.8, 0.8), 0.8)
            && !invertIn(z, vec2(-0.8, 0.8), 0.8)) {
            if (z.y >= 0.0)
                break;
            z.y = -z.y;
        }
    }
    float sigma = 0.08 * (4.0 - length(z)) + float(k);
    if (gray == 1) {
        gl_FragColor = encodeValue(k == MAX_STEPS ? 0.0 : fract(sigma / 20.0));
        return;
    }
    if (k == MAX_STEPS) {
        gl_FragColor = vec4(0.0);
        return;
    }
    float a = PI * sigma / 20.0 + 0.76 - 4.5;
    vec3 colour = vec3(sin(a - 3.5 * PI), sin(a - PI), sin(a - 3.6 * PI)) * 0.4 + 0.5;
    gl_FragColor = vec4(pow(colour * colour, vec3(1.2)), 1.0);
}
